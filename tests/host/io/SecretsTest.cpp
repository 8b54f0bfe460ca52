#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Secrets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace host::io;

namespace {
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info{};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}
}  // namespace

TEST(Secrets, AKeyFileIsMadeOnceForTheUserAloneAndOpensOnlyWhatItSealed) {
  rondix::test::TempDir dir;
  SecretKeyOptions options{"account", dir / "keys", false, 1.0, 3, false, nullptr};
  SecretBox box = LoadSecretBox(options);
  EXPECT_EQ(box.Place(), SecretKeyPlace::KeyFile);
  EXPECT_EQ(ModeOf(dir / "keys/account.key"), 0600u);

  std::string sealed = box.Seal("refresh-token-1");
  EXPECT_EQ(sealed.find("refresh-token-1"), std::string::npos);
  EXPECT_NE(box.Seal("refresh-token-1"), sealed);  // a fresh nonce each time
  EXPECT_EQ(LoadSecretBox(options).Open(sealed), "refresh-token-1");
  EXPECT_EQ(box.Open(box.Seal("")), "");

  SecretBox other = LoadSecretBox({"other", dir / "keys", false, 1.0, 3, false, nullptr});
  std::string altered = sealed;
  altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {other.Seal("x"), altered, std::string("not sealed!"), std::string()})
    EXPECT_THROW(box.Open(bad), host::FormatError) << bad;

  // A key file others could read is narrowed to the user; one that holds no key gives way to a new key, which
  // cannot open what the old one sealed.
  ::chmod((dir / "keys/account.key").c_str(), 0644);
  EXPECT_EQ(LoadSecretBox(options).Open(sealed), "refresh-token-1");
  EXPECT_EQ(ModeOf(dir / "keys/account.key"), 0600u);
  WriteFileAtomic(dir / "keys/account.key", "short");
  SecretBox renewed = LoadSecretBox(options);
  EXPECT_THROW(renewed.Open(sealed), host::FormatError);
  EXPECT_EQ(LoadSecretBox(options).Open(renewed.Seal("kept")), "kept");
}

TEST(Secrets, OnlyTheDefaultFoldersAskTheDesktopStore) {
  EXPECT_TRUE(DefaultFolders().secretStore);
  EXPECT_FALSE(DefaultFolders(std::filesystem::path("/tmp/somewhere")).secretStore);
}

namespace {

// A key store that answers as scripted, one answer per question, the last one for every later question.
struct ScriptedStore final : SecretStore {
  std::vector<Outcome> answers;
  double delaySeconds = 0;
  std::string kept;  // the key it holds, as text
  std::atomic<int> finds{0}, stores{0};

  Lookup Find(const std::string&) override {
    int n = finds++;
    std::this_thread::sleep_for(std::chrono::duration<double>(delaySeconds));
    Outcome outcome = answers.at(std::min<size_t>(static_cast<size_t>(n), answers.size() - 1));
    return {outcome, outcome == Outcome::Found ? kept : std::string()};
  }
  bool Store(const std::string&, const std::string&, const std::string& secret) override {
    ++stores;
    kept = secret;
    return true;
  }
};

}  // namespace

TEST(Secrets, AKeyThatSealedKeptDataIsNeverReplacedAndTheStoreIsAskedAgain) {
  using Outcome = SecretStore::Outcome;
  rondix::test::TempDir dir;
  // The key the store made at an earlier start.
  auto made = std::make_shared<ScriptedStore>();
  made->answers = {Outcome::Missing};
  SecretKeyOptions options{"account", dir / "keys", true, 0.2, 3, false, made};
  std::string sealed = LoadSecretBox(options).Seal("token");
  ASSERT_EQ(made->stores.load(), 1);

  struct Case {
    const char* what;
    std::vector<Outcome> answers;
    double delaySeconds;
    bool opens;
    int finds;
  };
  const Case cases[] = {
      {"answers at once", {Outcome::Found}, 0, true, 1},
      {"fails, then answers", {Outcome::Failed, Outcome::Failed, Outcome::Found}, 0, true, 3},
      {"answers after two waits", {Outcome::Found}, 0.5, true, 1},
      {"keeps failing", {Outcome::Failed}, 0, false, 3},
      {"keeps silent", {Outcome::Found}, 5, false, 1},
      {"lost the key", {Outcome::Missing}, 0, false, 1},
  };
  options.sealedDataExists = true;
  for (const auto& c : cases) {
    auto store = std::make_shared<ScriptedStore>();
    store->answers = c.answers;
    store->delaySeconds = c.delaySeconds;
    store->kept = made->kept;
    options.store = store;
    if (c.opens) {
      SecretBox box = LoadSecretBox(options);
      EXPECT_EQ(box.Place(), SecretKeyPlace::SecretStore) << c.what;
      EXPECT_EQ(box.Open(sealed), "token") << c.what;
    } else {
      EXPECT_THROW(LoadSecretBox(options), SecretKeyUnavailable) << c.what;
    }
    EXPECT_EQ(store->finds.load(), c.finds) << c.what;
    EXPECT_EQ(store->stores.load(), 0) << c.what << ": nothing is stored over the key";
    EXPECT_FALSE(std::filesystem::exists(dir / "keys/account.key")) << c.what << ": no key file stands in for it";
  }

  // Nothing kept yet: a store that keeps failing gives way to a key file, as on a machine without one.
  auto failing = std::make_shared<ScriptedStore>();
  failing->answers = {Outcome::Failed};
  options = {"fresh", dir / "keys", true, 0.2, 3, false, failing};
  EXPECT_EQ(LoadSecretBox(options).Place(), SecretKeyPlace::KeyFile);
  EXPECT_TRUE(std::filesystem::exists(dir / "keys/fresh.key"));

  // A damaged key file is left as it is while something it sealed is kept.
  WriteFileAtomic(dir / "keys/fresh.key", "short");
  options.sealedDataExists = true;
  EXPECT_THROW(LoadSecretBox(options), SecretKeyUnavailable);
  EXPECT_EQ(ReadFile(dir / "keys/fresh.key"), "short");
}
