// Chains as buttons start them: account actions and their follow-up rules, the steps a rule may choose, the
// rewarded video, and every way a chain must end with the loader hidden instead of waiting for good.
#include "kits/dynamic-screens-kit/actions/ActionsManager.h"

#include "kits/dynamic-screens-kit/rules/ConditionalRules.h"

#include "host/io/Http.h"
#include "kits/dynamic-screens-kit/actions/SocialSignInActions.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

// Keeps each callback until the test answers it, as the application's host answers on a later frame.
struct ScriptedHost final : InquiriesHandler {
  // The host, the loader, the core and the analytics all write to this one list, so a comparison
  // checks the order of calls across them and not just within one.
  std::vector<std::string>& log;
  explicit ScriptedHost(std::vector<std::string>& log) : log(log) {}
  ReportCallback pendingReport;
  MailStatusCallback pendingMail;
  std::optional<std::string> token = "token-1";
  // Keeps the consent as it was passed: empty means the page had no consent box, which differs
  // from a refusal.
  std::optional<bool> registerRgpd;
  void Register(const std::string& user, const std::string&, std::optional<bool> rgpd, ReportCallback c) override {
    log.push_back("host register " + user);
    registerRgpd = rgpd;
    pendingReport = std::move(c);
  }
  void Login(const std::string& user, const std::string&, ReportCallback c) override {
    log.push_back("host login " + user);
    pendingReport = std::move(c);
  }
  void SignInWithApple(std::optional<bool>, ReportCallback c) override {
    log.push_back("host apple");
    pendingReport = std::move(c);
  }
  void GetMailStatus(MailStatusCallback c) override {
    log.push_back("host mail status");
    pendingMail = std::move(c);
  }
  std::optional<std::string> GetAccessToken() override { return token; }
  void ShowRewardedVideo(ReportCallback c) override {
    log.push_back("host video");
    pendingReport = std::move(c);
  }
  void SendEvent(const std::string&, const std::string&) override {}
  // The slot is emptied before the callback runs, because the callback may start the next step and
  // store a new callback in the same slot. Clearing it afterwards would lose that one. A test may
  // call this only while a request is pending, since an empty std::function throws.
  void Report(bool success, const std::string& error = "") { std::exchange(pendingReport, {})(success, error); }
  // Emptied first for the same reason: a follow-up rule can ask for the mail status again from
  // inside this call.
  void Mail(bool registered, bool validated) { std::exchange(pendingMail, {})(registered, validated); }
};

struct Loader final : ILoaderController {
  std::vector<std::string>& log;
  explicit Loader(std::vector<std::string>& log) : log(log) {}
  host::Event<> cancel, retry;
  host::Event<>& OnCancelClicked() override { return cancel; }
  host::Event<>& OnRetryClicked() override { return retry; }
  // Any state other than Loading is logged as "hide".
  void SetVisibilityState(LoaderState state, LoaderEvents::LoaderOrigin origin) override {
    log.push_back((state == LoaderState::Loading ? "show " : "hide ") + LoaderEvents::ToStringValue(origin));
  }
  void SetCancellable(bool) override {}
};

// Implements both interfaces, so navigation and unloading end up in one log whichever pointer the
// manager uses. Calls that no test expects are left empty.
struct Core final : IDynamicScreenKitCore, IPageContainerUnloader {
  std::vector<std::string>& log;
  explicit Core(std::vector<std::string>& log) : log(log) {}
  void Initialize(std::vector<AppPlacement>, std::vector<std::string>, std::string, Orientation,
                  std::vector<std::string>, std::string, ITextureDownloader*, InquiriesHandler*, std::string,
                  IDynamicScreensKitFacade*, const AssetsGraph*, std::function<void()>) override {}
  void SynchronizeDynamicConfiguration() override {}
  void ShowPlacement(const std::string&, PlacementOutcomeHandler) override {}
  void SetEmbeddedUiObserver(EmbeddedUiObserver*) override {}
  void OverrideKitLoader(ILoaderController*) override {}
  void OverrideBaseSortingOrder(int) override {}
  void NavigateToTarget(const NavigationTarget& target) override {
    // The quotes keep an empty target visible in the log, as navigate "".
    log.push_back("navigate \"" + target.Target + "\"");
  }
  void UnloadLastPageContainer() override { log.push_back("unload last"); }
  void UnloadAllPageContainers() override { log.push_back("unload all"); }
};

// Makes a rule with exactly one step; `after` holds the rules to read once that step has
// succeeded.
ConditionalActionRule Rule(OrderedStringMap conditions, std::string action,
                           std::vector<ConditionalActionRule> after = {}) {
  ConditionalActionChainRule step;
  step.action = std::move(action);
  step.actionsAfterSuccessConditionalRules = std::move(after);
  return {std::move(conditions), {std::move(step)}};
}

// The order of the members matters: the log comes before the doubles that keep a reference to it,
// and the manager comes last, so it is destroyed before everything it points to.
struct Actions : ::testing::Test {
  rondix::test::SimulatedHost sim;
  std::vector<std::string> log;
  ScriptedHost hostApp{log};
  Loader loader{log};
  Core core{log};
  testing::RecordingAnalytics analytics{log};
  testing::FakeContainer container;
  testing::FakeDevice device;
  UserStatusFlags flags;
  std::string usersApi;
  std::unique_ptr<ActionsManager> manager;

  Actions() {
    container.credentials = {"ada@example.org", "secret"};
    Make();
  }
  // Replaces the manager with one built from the current fields. A test that changes usersApi has
  // to call this again, because the address is handed over at construction.
  void Make() {
    ActionsManager::KitServices kit{&core, &device, usersApi,
                                    [this](const std::string& title, const std::string& message, const std::string&) {
                                      log.push_back("popup " + title + ": " + message);
                                    }};
    manager = std::make_unique<ActionsManager>(&hostApp, &core, &analytics, &flags, sim.anchor, &container, nullptr,
                                               &loader, kit);
  }
  // Empties the log, so the next comparison covers only what happened since this call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(Actions, ALoginChainRunsItsChosenStepWithTheNextIndexAndFreshFlags) {
  // Rules are tried in order and the first that holds is run. The mail status below says
  // registered but not validated, so the first rule fails on "validated" and the second one starts
  // the registration.
  ConditionalActionData after{{Rule({{"registered", "true"}, {"validated", "true"}}, "return_app"),
                               Rule({{"registered", "true"}}, "register")}};
  manager->StartLoginFlow(true, after);
  EXPECT_EQ(Take(), (Log{"show Login", "login start quv #0", "host login ada@example.org"}));
  hostApp.Report(true);
  EXPECT_TRUE(flags.Registered.value_or(false));
  // The log-in is reported and its loader hidden before the rules are read; a second loader then
  // covers the wait for the fresh mail status.
  EXPECT_EQ(Take(), (Log{"login success quv #0", "hide Login", "show NavigationNext", "host mail status"}));
  hostApp.Mail(true, false);  // the host's answer replaces what the log-in stored
  // The index moves from #0 to #1 because the registration is the second link of the same chain.
  EXPECT_EQ(Take(),
            (Log{"hide NavigationNext", "show Register", "register start quv #1", "host register ada@example.org"}));
  EXPECT_FALSE(hostApp.registerRgpd);  // a page without a consent box passes none
  hostApp.Report(false, "Taken");
  // On a failure the pop-up comes first, then the analytics event, and the loader goes last.
  EXPECT_EQ(Take(), (Log{"popup Registration failed: Taken", "register failure quv #1", "hide Register"}));
}

TEST_F(Actions, ARejectedLoginNeverReadsItsRules) {
  // A rule without conditions holds for every user, so if the rules were read after the failure,
  // "continue" would show up in the log.
  manager->StartLoginFlow(true, {{Rule({}, "continue")}});
  Take();
  hostApp.Report(false, "Wrong password");
  EXPECT_EQ(Take(), (Log{"popup Login failed: Wrong password", "login failure quv #0", "hide Login"}));
  // The flags are fetched only to judge rules, so no question to the host may be waiting here.
  EXPECT_FALSE(hostApp.pendingMail);
}

TEST_F(Actions, AButtonWithoutRulesEndsItsChainAfterItsAction) {
  manager->StartRegisterFlow(true, {});
  Take();
  hostApp.Report(true);
  // Without follow-up rules there is nothing to judge, so the host is not asked for the mail
  // status.
  EXPECT_EQ(Take(), (Log{"register success quv #0", "hide Register"}));
}

TEST_F(Actions, FollowUpsThatCannotRunEndTheChainWithTheLoaderHidden) {
  // Conditions compare text exactly, so "True" does not match the flag's "true". An unknown state
  // ends the whole chain: the rule after it has no conditions and would hold, yet it is not tried.
  const struct {
    const char* why;
    std::vector<ConditionalActionRule> rules;
  } cases[] = {
      {"no rule holds", {Rule({{"registered", "True"}}, "continue")}},
      {"a rule without a step", {{{}, {}}}},
      {"an unknown state", {Rule({{"plan", "pro"}}, "continue"), Rule({}, "continue")}},
      {"a step that opens a link", {Rule({}, "open_url")}},
      {"a view without targets", {Rule({}, "open_view")}},
  };
  for (const auto& c : cases) {
    manager->StartLoginFlow(true, {c.rules});
    hostApp.Report(true);
    Take();
    // Both flags are true, so the first case can fail only through its spelling.
    hostApp.Mail(true, true);
    EXPECT_EQ(Take(), (Log{"hide NavigationNext"})) << c.why;
  }
}

TEST_F(Actions, StepsRunTheirActionAndThenTheirOwnFollowUp) {
  container.states = {{"theme", "dark"}};
  ConditionalActionChainRule states;
  states.action = "setContextualStates";
  states.actionParameters = ActionParameters{};
  states.actionParameters->contextualStateActions = {{"theme", "light"}};
  // The follow-up asks for "dark", the value the container started with, and is expected to hold;
  // the change to "light" is checked through stateChanges instead.
  states.actionsAfterSuccessConditionalRules = {Rule({{"theme", "dark"}}, "leave")};
  manager->StartLoginFlow(true, {{ConditionalActionRule{{}, {states}}}});
  hostApp.Report(true);
  hostApp.Mail(false, false);
  // The state change leaves the loader alone; its follow-up asks for the mail status again.
  EXPECT_EQ(container.stateChanges, (std::vector<std::pair<std::string, std::string>>{{"theme", "light"}}));
  EXPECT_EQ(Take().back(), "host mail status");
  hostApp.Mail(false, false);
  // Leaving closes only the last container, under a loader of its own that is hidden again once
  // the container is unloaded.
  EXPECT_EQ(Take(),
            (Log{"hide NavigationNext", "show NavigationNextClose", "unload last", "hide NavigationNextClose"}));
}

TEST_F(Actions, TheRewardedVideoEndsTheFlowOnlyWhenWatched) {
  // Both rounds use one manager, so a video that was not watched must leave it ready to start
  // another.
  for (bool watched : {false, true}) {
    manager->ShowRewardedVideo(true);
    EXPECT_EQ(Take(), (Log{"show RewardedVideo", "host video"}));
    hostApp.Report(watched, "No video to show");
    // Only a watched video navigates, and it does so with an empty target, which is how a flow is
    // left.
    const Log expected = watched
                             ? Log{"hide RewardedVideo", "show NavigationNext", "navigate \"\"", "hide NavigationNext"}
                             : Log{"popup Error: No video to show", "hide RewardedVideo"};
    EXPECT_EQ(Take(), expected);
  }
}

TEST_F(Actions, NavigationGoesWhereTheRulesSayOrOutOfTheFlow) {
  // Neither condition holds for a user who is not registered and not validated, so navigation
  // falls back to the empty target.
  ConditionalNavigationTarget two{{{{{"registered", "true"}}, "account"}, {{{"validated", "true"}}, "mail"}}};
  manager->StartNavigationFlow(true, two);
  hostApp.Mail(false, false);
  EXPECT_EQ(Take(), (Log{"show NavigationOpenView", "host mail status", "hide NavigationOpenView", "navigate \"\""}));
  // A lone rule is taken without judging its condition: the user is not registered, yet the target
  // is "account".
  ConditionalNavigationTarget one{{{{{"registered", "true"}}, "account"}}};
  manager->StartNavigationFlow(true, one);
  hostApp.Mail(false, false);
  EXPECT_EQ(Take().back(), "navigate \"account\"");
}

TEST_F(Actions, AppleOnAndroidOnlySaysItIsNotSupported) {
  manager->StartAppleLoginFlow(true, {});
  // Nothing but the pop-up: no loader, no analytics event and no call to the host, so nothing is
  // left to clean up.
  EXPECT_EQ(Take(), (Log{"popup Error: Apple Login is not supported on Android devices."}));
}

TEST_F(Actions, AnAnswerAfterTheContainerHasGoneDoesNothing) {
  manager->StartLoginFlow(true, {{Rule({}, "continue")}});
  Take();
  // The host still holds the callback when the manager is destroyed. The callback has to notice
  // that and return, or it would use a dead object.
  manager.reset();
  hostApp.Report(true);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Actions, ChainsCarryTheirOriginAndOneIdThroughEveryLink) {
  // The argument tells whether the user started the chain; false gives a Background origin. Two
  // calls make two chains, so their ids differ.
  const auto chain = manager->GenerateOperationChainData(false);
  EXPECT_EQ(chain.Origin.Type, OperationChainOriginType::Background);
  EXPECT_EQ(chain.Origin.PageContainer, "container-1");
  EXPECT_NE(chain.Id, manager->GenerateOperationChainData(true).Id);
}

TEST(UsersServiceBodiesTest, ConsentIsAStringAndAbsentWithoutABox) {
  EXPECT_EQ(UsersServiceRequests::AcceptTermsBody(std::nullopt), "{}");
  // Consent is sent as the text "true", not as a JSON boolean, and without a box the key is left
  // out.
  EXPECT_EQ(UsersServiceRequests::AcceptTermsBody(true), R"({"accept_terms":"true"})");
  // The quote inside the token is escaped, which keeps the body valid JSON.
  EXPECT_EQ(UsersServiceRequests::FacebookProviderBody("fb\"1", false), R"({"token":"fb\"1","accept_terms":"false"})");
}

// Runs the Apple sign-in on an iOS device against a real local server, because this path posts the
// consent between the host's answer and the mail status.
struct AppleOnAnotherDevice : Actions {
  rondix::test::LoopbackServer users;
  std::vector<std::string> requests;  // written by the server's thread, read after the answer arrived
  AppleOnAnotherDevice() {
    device.target = BaseKit::Devices::DeviceTarget::Ios;
    users.server.Post("/user/me/accept-terms/update", [this](const httplib::Request& request, httplib::Response& r) {
      requests.push_back(request.get_header_value("Authorization") + " " + request.body);
      // Stands for a service that refuses a body without consent: "{}" gets 500, anything else
      // 200.
      r.status = request.body == "{}" ? 500 : 200;
    });
    usersApi = users.Url();
    // The base constructor has already built a manager with an empty address, so a new one is
    // needed for the server's.
    Make();
  }
  // Runs until the sign-in reaches one of its two ends: the question for the mail status on
  // success, or the hidden loader on failure. The log must not be empty when this is called, since
  // its last entry is read.
  void Answer() {
    sim.RunUntil([&] {
      // The answer comes from another thread over a real socket, so the loop gives it time instead
      // of spinning through frames.
      if (host::io::HttpRequestsUnderWay() > 0) host::io::WaitForHttpResult(1.0 / 60);
      return static_cast<bool>(hostApp.pendingMail) || log.back() == "hide AppleSignIn";
    });
  }
};

TEST_F(AppleOnAnotherDevice, ConsentIsRecordedBeforeTheMailStatusIsFetched) {
  container.rgpd = true;
  manager->StartAppleLoginFlow(true, {});
  hostApp.Report(true);
  Answer();
  // The token travels in the header as it is, with no scheme word before it.
  ASSERT_EQ(requests, (std::vector<std::string>{R"(token-1 {"accept_terms":"true"})"}));
  hostApp.Mail(true, true);
  // The flag comes from the mail status, which is asked for only after the service has accepted
  // the consent.
  EXPECT_TRUE(flags.Validated.value_or(false));
  EXPECT_EQ(Take().back(), "hide AppleSignIn");

  container.rgpd.reset();  // the service refuses the empty body here
  manager->StartAppleLoginFlow(true, {});
  hostApp.Report(true);
  Answer();
  const std::string offline =
      "popup Error: An error occured, please check that you are connected to the internet, restart the application, "
      "and try again";
  // The host accepted the sign-in, but the chain still counts as a failed registration because the
  // consent could not be recorded. The mail status is never asked for.
  EXPECT_EQ(Take(), (Log{"show AppleSignIn", "register start apple #0", "host apple", offline,
                         "register failure apple #0", "hide AppleSignIn"}));

  // Only the host's answer has to find the network gone, since the consent request would start
  // there. The chain ends at once, so no Answer() is needed.
  host::io::SetNetworkReachable(false);
  manager->StartAppleLoginFlow(true, {});
  hostApp.Report(true);
  host::io::SetNetworkReachable(true);
  EXPECT_EQ(Take(), (Log{"show AppleSignIn", "register start apple #0", "host apple", "register failure apple #0",
                         "hide AppleSignIn"}));  // no pop-up without reachability
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
