// The stored account against disks and key stores that do not behave: every operation still answers, and an
// account once kept is never replaced by a new one.
#include "host/io/Secrets.h"
#include "tests/kits/account-kit/AccountWorld.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

using namespace QUV::Kit::AccountKit;
using QUV::Kit::BaseKit::Network::RequestError;
using rondix::test::AccountWorld;

namespace {

// A key store that keeps its keys across starts and answers as the test says: at once, late, or with a failure.
struct ScriptedStore final : host::io::SecretStore {
  enum class Mode { Answer, Fail };
  std::mutex mutex;
  std::map<std::string, std::string> keys;
  Mode mode = Mode::Answer;
  double delaySeconds = 0;
  int finds = 0;

  Lookup Find(const std::string& name) override {
    double delay;
    {
      std::lock_guard lock(mutex);
      ++finds;
      delay = delaySeconds;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    std::lock_guard lock(mutex);
    if (mode == Mode::Fail) return {Outcome::Failed, {}};
    auto it = keys.find(name);
    if (it == keys.end()) return {Outcome::Missing, {}};
    return {Outcome::Found, it->second};
  }
  bool Store(const std::string& name, const std::string&, const std::string& secret) override {
    std::lock_guard lock(mutex);
    if (mode == Mode::Fail) return false;
    keys[name] = secret;
    return true;
  }
  void Script(Mode m, double delay) {
    std::lock_guard lock(mutex);
    mode = m;
    delaySeconds = delay;
    finds = 0;
  }
};

struct Kept : testing::Test, AccountWorld {
  std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();

  // A start whose folders use the key store, as the default folders do.
  QuvAccountManagerImpl& StartWithStore() {
    secretStore = true;
    return Start([this] { host::io::SetSecretStore(store); });
  }
  // Runs an operation to its end; the failure, if it failed.
  template <class Op>
  std::optional<RequestError> Run(Op op) {
    int answers = 0;
    std::optional<RequestError> failure;
    op([&] { ++answers; },
       [&](const RequestError& e) {
         failure = e;
         ++answers;
       });
    EXPECT_TRUE(RunUntil([&] { return answers > 0; }));
    sim->RunFor(0.5);
    EXPECT_EQ(answers, 1);
    return failure;
  }
};

}  // namespace

TEST_F(Kept, AnAccountFileThatCannotBeWrittenLeavesEveryOperationAnswered) {
  std::filesystem::create_directories(AccountFile());  // a folder where the file goes
  auto& impl = Start();
  ASSERT_TRUE(RunUntil([&] { return impl.IsReady(); }));
  ASSERT_NE(impl.User(), nullptr) << "the registered user is kept for this run";
  EXPECT_TRUE(std::ranges::any_of(log, [](auto& l) { return l.find("kept for this run only") != l.npos; }));

  auto failure = Run([&](auto done, auto fail) { impl.AddEmailToAnonymousUser("cy@example.com", true, done, fail); });
  EXPECT_FALSE(failure);
  EXPECT_EQ(impl.User()->AuthType, AuthType::Email);
  now += 7200;  // the access token has expired: the refresh's answer cannot be written either
  failure = Run([&](auto done, auto fail) { impl.GetMyEmail([done](const UserEmailState&) { done(); }, fail); });
  EXPECT_FALSE(failure);
  EXPECT_EQ(Sent("/token/refresh").size(), 1u);
  failure = Run([&](auto done, auto fail) {
    impl.RegisterUserWithEmail("di@example.com", "pass-1", true, [done](const auto&) { done(); }, fail);
  });
  EXPECT_FALSE(failure);
  failure = Run([&](auto done, auto fail) {
    impl.ConnectUser("di@example.com", "pass-1", [done](const auto&) { done(); }, fail);
  });
  EXPECT_FALSE(failure);
  EXPECT_TRUE(std::filesystem::is_directory(AccountFile()));
}

TEST_F(Kept, AKeyStoreThatIsAbsentOrSlowNeverCostsTheStoredAccount) {
  auto& first = StartWithStore();
  ASSERT_TRUE(RunUntil([&] { return first.User() != nullptr; }));
  const auto id = first.User()->UserInstanceId;
  const std::string sealed = host::io::ReadFile(AccountFile());
  EXPECT_FALSE(std::filesystem::exists(home / "data/keys/account.key")) << "the key is in the store";

  // The store fails at every attempt: the account stays sealed and untouched, no new user is registered, and
  // what this run does is not written over it.
  store->Script(ScriptedStore::Mode::Fail, 0);
  auto& absent = StartWithStore();
  EXPECT_GT(store->finds, 1) << "a failing store is asked again";
  EXPECT_TRUE(absent.IsReady());
  EXPECT_EQ(absent.User(), nullptr);
  sim->RunFor(2);
  EXPECT_EQ(Sent("/user/anonymous/register").size(), 1u);
  auto failure = Run([&](auto done, auto fail) {
    absent.RegisterUserWithEmail("ana@example.com", "pass-2", true, [done](const auto&) { done(); }, fail);
  });
  EXPECT_FALSE(failure);
  EXPECT_EQ(host::io::ReadFile(AccountFile()), sealed);
  EXPECT_FALSE(std::filesystem::exists(home / "data/keys/account.key")) << "no key stands in for the store's";

  // A store slower than one attempt's wait is waited for: the same account again.
  store->Script(ScriptedStore::Mode::Answer, 1.3);
  auto& slow = StartWithStore();
  ASSERT_NE(slow.User(), nullptr);
  EXPECT_EQ(slow.User()->UserInstanceId, id);
  EXPECT_EQ(store->finds, 1) << "a silent store is waited for, not asked twice at once";
}

TEST_F(Kept, AStoredTokenThatCannotBeSentIsRefusedWhereItIsRead) {
  // Written by hand in the plain layout of the account file.
  std::filesystem::create_directories(AccountFile().parent_path());
  host::io::WriteFileAtomic(AccountFile(), R"({"quvUserRaw":{"token":{"refresh_token":"r1",
      "access_token":"a1\r\nX-Injected: 1","unix_access_token_expiration_time":5},"user_instance_id":"u-old",
      "email":null,"anonymous_username":"n","anonymous_password":"p","auth_type":2,"provider":null}})");
  auto& impl = Start();
  EXPECT_EQ(impl.User(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return impl.User() != nullptr; }));
  EXPECT_NE(impl.User()->UserInstanceId, "u-old");
  auto failure = Run([&](auto done, auto fail) { impl.GetMyEmail([done](const UserEmailState&) { done(); }, fail); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->httpError, 404) << "sent and answered: this user has no e-mail";
}
