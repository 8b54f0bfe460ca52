#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Secrets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  SecretKeyOptions options{"account", dir / "keys", false, 1.0};
  SecretBox box = LoadSecretBox(options);
  EXPECT_EQ(box.Place(), SecretKeyPlace::KeyFile);
  EXPECT_EQ(ModeOf(dir / "keys/account.key"), 0600u);

  std::string sealed = box.Seal("refresh-token-1");
  EXPECT_EQ(sealed.find("refresh-token-1"), std::string::npos);
  EXPECT_NE(box.Seal("refresh-token-1"), sealed);  // a fresh nonce each time
  EXPECT_EQ(LoadSecretBox(options).Open(sealed), "refresh-token-1");
  EXPECT_EQ(box.Open(box.Seal("")), "");

  SecretBox other = LoadSecretBox({"other", dir / "keys", false, 1.0});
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
