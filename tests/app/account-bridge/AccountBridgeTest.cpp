// The bridge as the server-driven screens use it, over the account service and the real users service.
#include "app/account-bridge/AccountDynamicScreenKitBridge.h"
#include "kits/base-kit/utils/Precondition.h"
#include "tests/kits/account-kit/AccountWorld.h"
#include "tests/support/LoopbackServer.h"

#include <gmock/gmock.h>

using namespace DynamicScreen::AccountBridge;
using QUV::Kit::DynamicScreens::GlobalOffer::AuthType;
using QUV::Kit::DynamicScreens::GlobalOffer::IAccountManager;
using testing::HasSubstr;

namespace {

// Sets the flag only after Initialize has finished, so the caller can tell an end inside
// StartRoutine from a later one. Both pointers must stay valid until then.
host::Routine RunToEnd(IAccountManager* bridge, bool* ended) {
  co_await bridge->Initialize();
  *ended = true;
}

// What one account request answered, and how many times.
struct Answer {
  // Counts the calls, so that a request answered twice is noticed and not just overwritten.
  int calls = 0;
  bool success = false;
  std::string text;
  // The callback keeps a pointer to this Answer, which must stay in place until the request has
  // been answered.
  QUV::Kit::DynamicScreens::GlobalOffer::AccountAnswer Callback() {
    return [this](bool ok, const std::string& t) {
      ++calls;
      success = ok;
      text = t;
    };
  }
};

// Members go in reverse order and before the base classes: first the subscription, then the
// bridge, then the world with the account service the bridge points to.
struct Bridge : testing::Test, rondix::test::AccountWorld {
  std::unique_ptr<IAccountManager> bridge;
  int changes = 0;
  host::Subscription changed;

  // A start of the application: the account service, its bridge, and the loading sequence's account step.
  bool Launch(bool* endedAtOnce = nullptr) {
    // The bridge works on a plain pointer to the account service, so it goes before Start sets up
    // the next run.
    bridge.reset();
    Start();
    bridge = AccountKitBridgeModule::GetAccountManager(account.get(), &device);
    changes = 0;
    // Subscribed before the routine starts, so that changes raised inside Initialize are counted
    // too.
    changed = bridge->onUserInfosChanged().Subscribe([this] { ++changes; });
    auto ended = std::make_shared<bool>(false);
    sim->anchor->StartRoutine(RunToEnd(bridge.get(), ended.get()));
    // Read before the simulation runs on, so it is true only when Initialize ended without waiting
    // for anything.
    if (endedAtOnce) *endedAtOnce = *ended;
    return RunUntil([ended] { return *ended; });
  }
  Answer Run(const std::function<void(Answer&)>& request) {
    Answer answer;
    request(answer);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // timeout the count below fails as well.
    EXPECT_TRUE(RunUntil([&] { return answer.calls > 0; }));
    sim->RunFor(0.5);  // a second answer would come meanwhile
    EXPECT_EQ(answer.calls, 1);
    return answer;
  }
};

TEST_F(Bridge, RegisterAndLogInFromTheScreensSide) {
  ASSERT_TRUE(Launch());
  EXPECT_EQ(changes, 2);  // the anonymous registration, then the service ready
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::Anonymous);
  EXPECT_TRUE(bridge->GetUserInfos().Features.empty());

  auto registered =
      Run([&](Answer& a) { bridge->SignUpEmailUser("ana@example.com", "s3cret-pass", true, a.Callback()); });
  EXPECT_TRUE(registered.success);
  EXPECT_EQ(registered.text, "");
  // One change for the whole sign-up, although it replaces the anonymous user's session.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::Registered);
  EXPECT_EQ(host::io::ParseJson(Sent("/user/mail/register").at(0).body)["accept_terms"], true);

  // A refused log-in leaves the signed-in user alone, so the count of changes stays at 3.
  auto refused = Run([&](Answer& a) { bridge->SignInEmailUser("ana@example.com", "wrong", a.Callback()); });
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.text, "The e-mail address or the password is not right.");
  EXPECT_EQ(changes, 3);

  // Kept to show that the log-in brings a new access token, as the users service draws a random
  // one for each session.
  auto token = bridge->GetAccessToken();
  auto logged = Run([&](Answer& a) { bridge->SignInEmailUser("ana@example.com", "s3cret-pass", a.Callback()); });
  EXPECT_TRUE(logged.success);
  EXPECT_EQ(logged.text, "");
  EXPECT_EQ(changes, 4);
  // Needed before the comparison, since an empty optional would also differ from the old token.
  ASSERT_TRUE(bridge->GetAccessToken());
  EXPECT_NE(bridge->GetAccessToken(), token);

  // Without the page's terms box the service is told the terms were not accepted; a taken address fails.
  auto taken = Run([&](Answer& a) { bridge->SignUpEmailUser("ana@example.com", "other-pass", {}, a.Callback()); });
  EXPECT_FALSE(taken.success);
  EXPECT_EQ(taken.text, "This e-mail address is already registered.");
  // Index 1 is the second registration sent; index 0 was the successful one above.
  EXPECT_EQ(host::io::ParseJson(Sent("/user/mail/register").at(1).body)["accept_terms"], false);

  // This platform has no Sign in with Apple: the service's refusal reaches the page.
  auto apple = Run([&](Answer& a) { bridge->SignInAppleUser(true, a.Callback()); });
  EXPECT_FALSE(apple.success);
  EXPECT_EQ(apple.text, "Something went wrong. Please try again later.");
  // Neither the taken address nor the refused provider signs the user out.
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::Registered);
}

TEST_F(Bridge, AStoredUserIsReadyAtTheFirstCheckAndAFirstStartOfflineEndsWithoutAUser) {
  ASSERT_TRUE(Launch());
  // The second launch finds the user stored by the first, so Initialize has nothing to wait for.
  bool atOnce = false;
  ASSERT_TRUE(Launch(&atOnce));
  EXPECT_TRUE(atOnce);
  // Only the ready notice is left, as nobody has to be registered.
  EXPECT_EQ(changes, 1);

  // Both steps are needed: with the stored user the start would be ready at once, and with the
  // service running it would register a new one.
  std::filesystem::remove_all(home / "data");
  StopService();
  ASSERT_TRUE(Launch());
  // Initialize ends and reports a change even though there is no user, so the loading sequence is
  // not held up offline.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::None);
  // Cleared so that the message looked for below can only come from GetAccessToken and not from
  // the launch.
  log.clear();
  EXPECT_EQ(bridge->GetAccessToken(), std::nullopt);
  EXPECT_THAT(log, testing::Contains(HasSubstr("No User from account-kit found")));
  // Requests that need a user answer at once, inside the call.
  Answer attach;
  bridge->AttachEmailAndOrPasswordToAnonymousUser("cy@example.com", "", true, attach.Callback());
  // Checked without running the simulation, which is what proves that the answer came inside the
  // call.
  EXPECT_EQ(attach.calls, 1);
  EXPECT_FALSE(attach.success);
  EXPECT_EQ(attach.text, "Your account is not ready yet. Please try again later.");
  int states = 0;
  bridge->GetMyCredentialAccountState([&](bool ok, const std::string& email, bool confirm, const std::string& error) {
    ++states;
    EXPECT_FALSE(ok);
    EXPECT_EQ(email, "");
    EXPECT_FALSE(confirm);
    EXPECT_EQ(error, "Your account is not ready yet. Please try again later.");
  });
  // The expectations inside the callback would pass unnoticed if it were never called, so the
  // calls are counted.
  EXPECT_EQ(states, 1);
}

TEST_F(Bridge, AnAddedAddressIsReportedWithTheServersConfirmationNeed) {
  ASSERT_TRUE(Launch());
  auto attached = Run([&](Answer& a) {
    bridge->AttachEmailAndOrPasswordToAnonymousUser("cy@example.com", std::nullopt, true, a.Callback());
  });
  EXPECT_TRUE(attached.success) << attached.text;
  // Makes sure that exactly one request went out before its body is read.
  ASSERT_EQ(Sent("/user/me/mail/add").size(), 1u);
  auto body = host::io::ParseJson(Sent("/user/me/mail/add").at(0).body);
  EXPECT_EQ(body["accept_terms"], true);
  // A missing password is left out of the body, which the service takes as "keep the present one",
  // not as an empty password.
  EXPECT_FALSE(body.contains("password"));

  int states = 0;
  std::string email;
  bool confirm = false;
  bridge->GetMyCredentialAccountState([&](bool ok, const std::string& e, bool c, const std::string& error) {
    ++states;
    EXPECT_TRUE(ok);
    EXPECT_EQ(error, "");
    email = e;
    confirm = c;
  });
  ASSERT_TRUE(RunUntil([&] { return states > 0; }));
  EXPECT_EQ(states, 1);
  EXPECT_EQ(email, "cy@example.com");
  // Users::AddMail marks the address as unconfirmed and nothing in Users clears the mark, so true
  // must have come from the service.
  EXPECT_TRUE(confirm);
}

TEST(BridgeMapping, AccountKindsBecomeTheScreensKinds) {
  using Kit = QUV::Kit::AccountKit::AuthType;
  const std::pair<Kit, AuthType> cases[] = {
      {Kit::Provider, AuthType::Registered}, {Kit::Email, AuthType::Registered}, {Kit::Anonymous, AuthType::Anonymous}};
  for (auto [kit, screens] : cases) EXPECT_EQ(AccountDynamicScreenKitBridge::GetAuthType(kit), screens);
  // A value outside the table must throw, not pass for one of the known kinds.
  EXPECT_THROW(AccountDynamicScreenKitBridge::GetAuthType(static_cast<Kit>(7)), host::ArgumentError);

  QUV::Kit::BaseKit::Devices::DeviceManagerImpl device{"Pixel", "DE", "de-DE"};
  // The device is valid here, so the missing account service alone causes the error.
  EXPECT_THROW(AccountDynamicScreenKitBridge(nullptr, &device), QUV::Kit::BaseKit::Utils::PreconditionError);
}

}  // namespace

namespace {

// A base, so that it outlives the host, whose client holds connections open.
struct FakeUsersService {
  rondix::test::LoopbackServer fake;
};

// A users service that answers with replies the real one never sends, each holding secrets: every one is marked
// "SECRET", so that a part of one shows as well as the whole.
struct Leaks : testing::Test, FakeUsersService, rondix::test::AccountWorld {
  struct Reply {
    int status;
    std::string body;
  };
  // The handlers read this at each request, so a test changes the service's behaviour by assigning
  // it.
  Reply reply;
  std::unique_ptr<IAccountManager> bridge;

  Leaks() {
    // Every line, the sender's exchanges of a development build included.
    host::log::SetLevel(host::log::Level::Debug);
    for (const char* path : {"/user/anonymous/register", "/user/mail/register", "/user/mail/login", "/token/refresh"})
      fake.server.Post(path, [this](const httplib::Request&, httplib::Response& res) {
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
      });
    // Always 401, the answer for an access token no longer accepted, so that asking for the e-mail
    // address calls for a refresh, and the refresh gets the reply under test.
    fake.server.Get("/me/email", [](const httplib::Request&, httplib::Response& res) {
      res.status = 401;
      res.set_content("expired", "text/plain");
    });
    origin = fake.Url();
  }
  // The level belongs to the whole process, so it is put back for the tests that follow.
  ~Leaks() override { host::log::SetLevel(host::log::Level::Warn); }
  void Launch() {
    bridge.reset();
    Start();
    bridge = AccountKitBridgeModule::GetAccountManager(account.get(), &device);
    // A failed ASSERT leaves only this method; the calling test goes on, so it checks the user
    // itself where it matters.
    ASSERT_TRUE(RunUntil([&] { return account->IsReady(); }));
  }
};

}  // namespace

TEST_F(Leaks, NoSecretOfAnAnswerOrOfThePersonReachesTheLogOrThePopUps) {
  const std::string whole =
      R"({"user_instance_id":"u1","refresh_token":"SECRET-REFRESH","access_token":"SECRET-ACCESS",)"
      R"("access_token_expiration_time":7,"anonymous_username":"n","anonymous_password":"SECRET-PW"})";
  // Five ways to go wrong: an expiry that is not a number, JSON that breaks off after "SECRET-AC"
  // (the 9 characters kept), a token whose escapes decode to a line break and a header, and two
  // error statuses with secrets in the body.
  const Reply replies[] = {
      {200, R"({"user_instance_id":"u1","refresh_token":"SECRET-REFRESH","access_token":"SECRET-ACCESS",)"
            R"("access_token_expiration_time":"soon","anonymous_password":"SECRET-PW"})"},
      {200, whole.substr(0, whole.find("SECRET-ACCESS") + 9)},  // cut inside a token
      {200, R"({"user_instance_id":"u1","refresh_token":"SECRET-R","access_token":"SECRET-A\r\nX-Injected: 1",)"
            R"("access_token_expiration_time":7,"anonymous_username":"n","anonymous_password":"SECRET-PW"})"},
      {500, R"({"error":"boom","password":"SECRET-TYPED","access_token":"SECRET-ACCESS"})"},
      {400, "internal failure, token=SECRET-ACCESS password=SECRET-TYPED"},
  };
  // A user to refresh: its tokens are the stored ones, which are secrets too.
  reply = {200, whole};
  Launch();
  ASSERT_NE(account->User(), nullptr);
  // The reference for the whole loop: a bad answer must leave the stored user byte for byte the
  // same.
  const std::string storedFile = host::io::ReadFile(AccountFile());
  std::vector<std::string> shown;
  for (const auto& bad : replies) {
    reply = bad;
    log.clear();
    shown.clear();
    Launch();  // the stored user: no registration, so the first start is tried below, without the file
    auto answer = [&](bool, const std::string& text) { shown.push_back(text); };
    bridge->SignUpEmailUser("ana@example.com", "SECRET-TYPED", true, answer);
    bridge->SignInEmailUser("ana@example.com", "SECRET-TYPED", answer);
    bridge->GetMyCredentialAccountState(
        [&](bool, const std::string&, bool, const std::string& text) { shown.push_back(text); });
    // The three answers may come in any order, so only their number is awaited.
    ASSERT_TRUE(RunUntil([&] { return shown.size() == 3; })) << bad.body;
    EXPECT_EQ(host::io::ReadFile(AccountFile()), storedFile) << "a refused answer changes nothing kept";

    // With the file out of the way the next launch is a first start, and its registration gets the
    // bad reply.
    std::filesystem::rename(AccountFile(), home / "kept");
    Launch();
    EXPECT_EQ(account->User(), nullptr) << bad.body;
    // Put back so that the next reply again starts with a stored user.
    std::filesystem::rename(home / "kept", AccountFile());

    for (const auto& text : shown) {
      EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
      // The limit also catches a long piece of the server's answer that holds no marker.
      EXPECT_LT(text.size(), 80u) << text;
    }
    // This and the next check prove that the log was captured at all; the search for secrets would
    // pass on an empty one.
    EXPECT_TRUE(std::ranges::any_of(log, [](auto& l) { return l.find("registration failed") != l.npos; }));
    EXPECT_TRUE(std::ranges::any_of(log, [](auto& l) { return l.find("Send request") != l.npos; }));
    for (const auto& line : log) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
}
