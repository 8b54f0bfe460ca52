// The bridge as the server-driven screens use it, over the account service and the real users service.
#include "app/account-bridge/AccountDynamicScreenKitBridge.h"
#include "kits/base-kit/utils/Precondition.h"
#include "tests/kits/account-kit/AccountWorld.h"

#include <gmock/gmock.h>

using namespace DynamicScreen::AccountBridge;
using QUV::Kit::DynamicScreens::GlobalOffer::AuthType;
using QUV::Kit::DynamicScreens::GlobalOffer::IAccountManager;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

host::Routine RunToEnd(IAccountManager* bridge, bool* ended) {
  co_await bridge->Initialize();
  *ended = true;
}

// What one account request answered, and how many times.
struct Answer {
  int calls = 0;
  bool success = false;
  std::string text;
  QUV::Kit::DynamicScreens::GlobalOffer::AccountAnswer Callback() {
    return [this](bool ok, const std::string& t) {
      ++calls;
      success = ok;
      text = t;
    };
  }
};

struct Bridge : testing::Test, rondix::test::AccountWorld {
  std::unique_ptr<IAccountManager> bridge;
  int changes = 0;
  host::Subscription changed;

  // A start of the application: the account service, its bridge, and the loading sequence's account step.
  bool Launch(bool* endedAtOnce = nullptr) {
    bridge.reset();
    Start();
    bridge = AccountKitBridgeModule::GetAccountManager(account.get(), &device);
    changes = 0;
    changed = bridge->onUserInfosChanged().Subscribe([this] { ++changes; });
    auto ended = std::make_shared<bool>(false);
    sim->anchor->StartRoutine(RunToEnd(bridge.get(), ended.get()));
    if (endedAtOnce) *endedAtOnce = *ended;
    return RunUntil([ended] { return *ended; });
  }
  Answer Run(const std::function<void(Answer&)>& request) {
    Answer answer;
    request(answer);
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
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::Registered);
  EXPECT_EQ(host::io::ParseJson(Sent("/user/mail/register").at(0).body)["accept_terms"], true);

  auto refused = Run([&](Answer& a) { bridge->SignInEmailUser("ana@example.com", "wrong", a.Callback()); });
  EXPECT_FALSE(refused.success);
  EXPECT_THAT(refused.text, StartsWith("Request error :"));
  EXPECT_THAT(refused.text, HasSubstr("HttpError"));
  EXPECT_THAT(refused.text, HasSubstr("401"));
  EXPECT_EQ(changes, 3);

  auto token = bridge->GetAccessToken();
  auto logged = Run([&](Answer& a) { bridge->SignInEmailUser("ana@example.com", "s3cret-pass", a.Callback()); });
  EXPECT_TRUE(logged.success);
  EXPECT_EQ(logged.text, "");
  EXPECT_EQ(changes, 4);
  ASSERT_TRUE(bridge->GetAccessToken());
  EXPECT_NE(bridge->GetAccessToken(), token);

  // Without the page's terms box the service is told the terms were not accepted; a taken address fails.
  auto taken = Run([&](Answer& a) { bridge->SignUpEmailUser("ana@example.com", "other-pass", {}, a.Callback()); });
  EXPECT_FALSE(taken.success);
  EXPECT_THAT(taken.text, StartsWith("Request error :"));
  EXPECT_EQ(host::io::ParseJson(Sent("/user/mail/register").at(1).body)["accept_terms"], false);

  // This platform has no Sign in with Apple: the service's refusal reaches the page.
  auto apple = Run([&](Answer& a) { bridge->SignInAppleUser(true, a.Callback()); });
  EXPECT_FALSE(apple.success);
  EXPECT_THAT(apple.text, HasSubstr("You use iOS Auth in this plateform"));
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::Registered);
}

TEST_F(Bridge, AStoredUserIsReadyAtTheFirstCheckAndAFirstStartOfflineEndsWithoutAUser) {
  ASSERT_TRUE(Launch());
  bool atOnce = false;
  ASSERT_TRUE(Launch(&atOnce));
  EXPECT_TRUE(atOnce);
  EXPECT_EQ(changes, 1);

  std::filesystem::remove_all(home / "data");
  StopService();
  ASSERT_TRUE(Launch());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bridge->GetUserInfos().AuthType, AuthType::None);
  log.clear();
  EXPECT_EQ(bridge->GetAccessToken(), std::nullopt);
  EXPECT_THAT(log, testing::Contains(HasSubstr("No User from account-kit found")));
  // Requests that need a user answer at once, inside the call.
  Answer attach;
  bridge->AttachEmailAndOrPasswordToAnonymousUser("cy@example.com", "", true, attach.Callback());
  EXPECT_EQ(attach.calls, 1);
  EXPECT_FALSE(attach.success);
  EXPECT_THAT(attach.text, StartsWith("Request error :"));
  int states = 0;
  bridge->GetMyCredentialAccountState([&](bool ok, const std::string& email, bool confirm, const std::string& error) {
    ++states;
    EXPECT_FALSE(ok);
    EXPECT_EQ(email, "");
    EXPECT_FALSE(confirm);
    EXPECT_THAT(error, StartsWith("Request error :"));
  });
  EXPECT_EQ(states, 1);
}

TEST_F(Bridge, AnAddedAddressIsReportedWithTheServersConfirmationNeed) {
  ASSERT_TRUE(Launch());
  auto attached = Run([&](Answer& a) {
    bridge->AttachEmailAndOrPasswordToAnonymousUser("cy@example.com", std::nullopt, true, a.Callback());
  });
  EXPECT_TRUE(attached.success) << attached.text;
  ASSERT_EQ(Sent("/user/me/mail/add").size(), 1u);
  auto body = host::io::ParseJson(Sent("/user/me/mail/add").at(0).body);
  EXPECT_EQ(body["accept_terms"], true);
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
  EXPECT_TRUE(confirm);
}

TEST(BridgeMapping, AccountKindsBecomeTheScreensKinds) {
  using Kit = QUV::Kit::AccountKit::AuthType;
  const std::pair<Kit, AuthType> cases[] = {
      {Kit::Provider, AuthType::Registered}, {Kit::Email, AuthType::Registered}, {Kit::Anonymous, AuthType::Anonymous}};
  for (auto [kit, screens] : cases) EXPECT_EQ(AccountDynamicScreenKitBridge::GetAuthType(kit), screens);
  EXPECT_THROW(AccountDynamicScreenKitBridge::GetAuthType(static_cast<Kit>(7)), host::ArgumentError);

  QUV::Kit::BaseKit::Devices::DeviceManagerImpl device{"Pixel", "DE", "de-DE"};
  EXPECT_THROW(AccountDynamicScreenKitBridge(nullptr, &device), QUV::Kit::BaseKit::Utils::PreconditionError);
}

}  // namespace
