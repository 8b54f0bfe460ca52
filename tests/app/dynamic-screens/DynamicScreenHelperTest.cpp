// The application's side of the server-driven screens: the onboarding's flow events and completion, the
// answers it gives the kit, the event column it adds once the kit is ready, and the onboarding's cross.
#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelperImpl.h"

#include "app/dynamic-screens/DynamicViewEventInterceptor.h"
#include "app/dynamic-screens/GorrinDynamicScreenEmbeddedUiObserver.h"
#include "host/io/Files.h"
#include "host/scene/Node.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "kits/event-kit/IEventSender.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace QUV::GlobalOffer {
namespace {

namespace DS = Kit::DynamicScreens;

// Plays the kit's part without finishing anything by itself: the callbacks given to Initialize and
// ShowPlacement are stored, and a test calls them when it wants the kit to be ready or the
// placement to end. That lets it check the state in between.
struct RecordingFacade final : DS::IDynamicScreensKitFacade {
  // The fixture's own vector, which the tests' callbacks write to as well, so one comparison
  // proves the order of events across the kit and the application.
  std::vector<std::string>& log;
  explicit RecordingFacade(std::vector<std::string>& log) : log(log) {}
  std::function<void()> initialized;
  DS::PlacementOutcomeHandler completion;
  std::vector<std::string> capabilities;
  bool completed = false;
  void Initialize(std::vector<DS::AppPlacement> placements, std::vector<std::string> caps, std::string token,
                  DS::Orientation, std::vector<std::string>, std::string installId, DS::ITextureDownloader* downloader,
                  DS::InquiriesHandler* handler, std::string, std::function<void()> done) override {
    // The suffix " missing" appears when the downloader or the handler is null, which makes the
    // exact comparison in the test fail. `at(0)` throws if no placement was passed.
    log.push_back("initialize " + placements.at(0).Key + " " + token + " " + installId +
                  (downloader && handler ? "" : " missing"));
    capabilities = std::move(caps);
    initialized = std::move(done);
  }
  void SetEmbeddedUiObserver(DS::EmbeddedUiObserver*) override {}
  void OverrideSynchronizationTimeout(int) override {}
  void OverrideKitLoader(DS::ILoaderController*) override {}
  void OverrideBaseSortingOrder(int) override {}
  void ShowPlacement(const std::string& key, DS::PlacementOutcomeHandler done) override {
    log.push_back("show " + key);
    // Holds one outcome handler; a second show replaces the first.
    completion = std::move(done);
  }
  void RefreshDynamicConfiguration() override {}
  // Changes only through MarkOnboardingComplete, so a test can tell from it whether the helper
  // reported the onboarding as done.
  bool HasOnboardingBeenCompleted() override { return completed; }
  void MarkOnboardingComplete() override {
    log.push_back("mark complete");
    completed = true;
  }
};

// Answers within the call, with fixed results: sign-up and Apple sign-in fail, email sign-in
// succeeds. The distinct error texts let a test see that the account's own answer came through.
struct Account final : DS::GlobalOffer::IAccountManager {
  host::Event<> changed;
  std::function<void(DS::GlobalOffer::CredentialStateAnswer)> state;
  host::Event<>& onUserInfosChanged() override { return changed; }
  host::Routine Initialize() override { return {}; }
  DS::GlobalOffer::UserInfos GetUserInfos() override { return {DS::GlobalOffer::AuthType::None, {}}; }
  void AttachEmailAndOrPasswordToAnonymousUser(const std::string&, const std::optional<std::string>&,
                                               std::optional<bool>, DS::GlobalOffer::AccountAnswer) override {}
  void SignUpEmailUser(const std::string&, const std::string&, std::optional<bool>,
                       DS::GlobalOffer::AccountAnswer c) override {
    c(false, "Address in use");
  }
  void SignInEmailUser(const std::string&, const std::string&, DS::GlobalOffer::AccountAnswer c) override {
    c(true, "");
  }
  // A test must set `state` first; calling an empty std::function throws.
  void GetMyCredentialAccountState(DS::GlobalOffer::CredentialStateAnswer c) override { state(std::move(c)); }
  std::optional<std::string> GetAccessToken() override { return "t"; }
  void SignInAppleUser(std::optional<bool>, DS::GlobalOffer::AccountAnswer c) override { c(false, "no"); }
};

// Keeps events and interceptors apart: SendEvent does not run the interceptors, so a test calls
// Intercept on a builder itself.
struct Events final : Kit::EventKit::IEventSender {
  std::vector<std::shared_ptr<Kit::EventKit::EventInterceptor>> interceptors;
  std::vector<std::string> sent;
  void SendEvent(std::string type, std::string value) override { sent.push_back(type + "=" + value); }
  void AddInterceptor(std::shared_ptr<Kit::EventKit::EventInterceptor> interceptor) override {
    interceptors.push_back(std::move(interceptor));
  }
};

// Returns empty handles and calls neither the display nor the failure callback, so no test here
// depends on a picture arriving.
struct NoTextures final : Kit::UiKit::DistantTexture::IDistantTextureManager {
  using Call = Kit::UiKit::DistantTexture::TextureCallPtr;
  Call DisplayTexture(const std::string&, Kit::UiKit::DistantTexture::DistantSpriteDisplay,
                      Kit::UiKit::DistantTexture::OnFailCallback) override {
    return {};
  }
  Call DisplayTexture(const std::string&, host::ui::Image*, Kit::UiKit::DistantTexture::Sprite,
                      Kit::UiKit::DistantTexture::OnFailCallback) override {
    return {};
  }
  Call DisplayQuvFileTexture(const std::string&, Kit::UiKit::DistantTexture::DistantSpriteDisplay,
                             Kit::UiKit::DistantTexture::OnFailCallback) override {
    return {};
  }
  Call DisplayQuvFileTexture(const std::string&, host::ui::Image*, Kit::UiKit::DistantTexture::Sprite,
                             Kit::UiKit::DistantTexture::OnFailCallback) override {
    return {};
  }
  void CancelDisplay(const Call&) override {}
};

// Member order matters: `log` exists before the facade that refers to it, and `helper` is last so
// that it is destroyed before the objects it was given.
struct Helper : ::testing::Test {
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  std::vector<std::string> log;
  RecordingFacade facade{log};
  Account account;
  Events events;
  NoTextures textures;
  // Pointers rather than plain members, because both must be built after the constructor body has
  // set the folders, and plain members would be built before it.
  std::unique_ptr<Kit::BaseKit::InstallationIdProvider> installation;
  std::unique_ptr<DynamicScreenHelperImpl> helper;
  Helper() {
    // Points the host's folders into the temporary directory before the installation id provider
    // is made, so files it may keep there do not carry over between tests.
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    installation = std::make_unique<Kit::BaseKit::InstallationIdProvider>();
    helper =
        std::make_unique<DynamicScreenHelperImpl>(facade, account, events, *installation, [this] { return &textures; });
  }
};

// The order matters to the application: when its callback runs, the flow is already off and the
// onboarding already marked, so asking the helper again from there gives the final answers.
TEST_F(Helper, TheOnboardingRaisesItsFlowOnceEachWayAndIsMarkedCompleteBeforeTheAppHearsOfIt) {
  auto subscription = helper->FlowChanged().Subscribe([this](bool on) { log.push_back(on ? "flow on" : "flow off"); });
  EXPECT_TRUE(helper->ShouldDisplayOnBoarding());
  helper->DisplayOnBoarding(
      [this](DS::PlacementOutcome, const std::string& key, const std::string& pack, const std::string& graph) {
        log.push_back("done " + key + " " + pack + " " + graph);
      });
  EXPECT_TRUE(helper->IsFlowStarted());
  // Ends the placement as the kit would. Until this call the flow counts as started, since the
  // facade only stored the handler.
  facade.completion(DS::PlacementOutcome::Completed, "RDX#app_launch#onboarding", "pack", "graph");
  // Comparing the whole log also rules out extra entries, such as a second "flow on" or a mark
  // made before the flow ended.
  EXPECT_EQ(log, (std::vector<std::string>{"flow on", "show RDX#app_launch#onboarding", "flow off", "mark complete",
                                           "done RDX#app_launch#onboarding pack graph"}));
  EXPECT_FALSE(helper->IsFlowStarted());
  EXPECT_FALSE(helper->ShouldDisplayOnBoarding());
}

// A failure still has to reach the caller and end the flow, or the application would go on
// waiting; only the completed mark is withheld, so the onboarding is offered again.
TEST_F(Helper, AFailedOnboardingEndsItsFlowAndStaysDue) {
  // Empty until the callback runs, so a callback that is never called fails the comparison instead
  // of passing on a default outcome.
  std::optional<DS::PlacementOutcome> heard;
  helper->DisplayOnBoarding([&heard](DS::PlacementOutcome outcome, const std::string&, const std::string&,
                                     const std::string&) { heard = outcome; });
  facade.completion(DS::PlacementOutcome::Failed, "RDX#app_launch#onboarding", "", "");
  EXPECT_EQ(heard, DS::PlacementOutcome::Failed);
  EXPECT_FALSE(facade.completed);
  EXPECT_FALSE(helper->IsFlowStarted());
  EXPECT_TRUE(helper->ShouldDisplayOnBoarding());
}

TEST_F(Helper, EventsGainTheKitColumnOnlyOnceTheKitIsReady) {
  bool ready = false;
  helper->Initialize("gcp", "app", "token-1", [&] { ready = true; });
  // The log entry proves the placement key, the token and the installation id were passed on, and
  // that both the downloader and the handler were supplied.
  EXPECT_EQ(log.at(0), "initialize RDX#app_launch#onboarding token-1 " + installation->GetInstallationId());
  // The capability ends in "onboarding_cross", the id of the element for which the observer test
  // below expects a cross.
  EXPECT_EQ(facade.capabilities, (std::vector<std::string>{"embedded_ui_element_id_onboarding_cross"}));
  EXPECT_TRUE(events.interceptors.empty());
  // Plays the kit reporting ready. The interceptor list was empty just before, so the interceptor
  // found next was added by this step and not by Initialize itself.
  facade.initialized();
  EXPECT_TRUE(ready);
  // An assertion that stops the test, because the next lines index into the list.
  ASSERT_EQ(events.interceptors.size(), 1u);
  Kit::EventKit::Event::Builder builder("type", "value");
  events.interceptors[0]->Intercept(builder);
  const auto event = builder.Build();
  const auto* column = event.Find("dynamic_screens");
  ASSERT_TRUE(column);
  // The column holds JSON as a string, an array with one object; std::get throws if the column
  // carries another type.
  EXPECT_EQ(std::get<std::string>(column->data), R"([{"version":"3.1.54"}])");
}

// Expected mail status: registered follows isRegister, and validated needs isRegister without
// needConfirmation. So {true, true} gives registered but not validated, and {false, false} gives
// neither, although no confirmation is pending.
TEST_F(Helper, TheKitsQuestionsAreAnsweredThroughTheAccountAndNoVideoIsPromised) {
  const struct {
    bool isRegister, needConfirmation, registered, validated;
  } states[] = {{true, false, true, true}, {true, true, true, false}, {false, false, false, false}};
  for (const auto& s : states) {
    // Set anew for each row; it refers to the loop's `s`, which works because GetMailStatus is
    // answered within the same pass.
    account.state = [&](const DS::GlobalOffer::CredentialStateAnswer& c) {
      c(s.isRegister, "a@b.c", s.needConfirmation, "");
    };
    // Starts empty for each row, so a missing answer fails rather than matching the row before.
    std::optional<std::pair<bool, bool>> answer;
    helper->GetMailStatus([&](bool registered, bool validated) { answer.emplace(registered, validated); });
    EXPECT_EQ(answer, std::make_pair(s.registered, s.validated));
  }
  std::vector<std::string> reports;
  auto report = [&](bool success, const std::string& error) { reports.push_back((success ? "ok " : "fail ") + error); };
  helper->Register("a@b.c", "pw", true, report);
  helper->Login("a@b.c", "pw", report);
  helper->ShowRewardedVideo(report);
  // The first two lines are the account's answers passed through unchanged; "ok " keeps its
  // trailing space because the error is empty. The third comes from the helper itself, which
  // answers with a failure at once rather than leaving the kit waiting.
  EXPECT_EQ(reports, (std::vector<std::string>{"fail Address in use", "ok ", "fail No rewarded video is available."}));
  helper->SendEvent("ds3_event", "{}");
  EXPECT_EQ(events.sent, (std::vector<std::string>{"ds3_event={}"}));
}

// `root` is borrowed from the scene: it is the node under which the observer is expected to put
// its cross.
struct FakeElement final : DS::IEmbeddedUiElement {
  FakeElement(std::string id, host::Node* root) : id(std::move(id)), root(root) {}
  std::string id;
  host::Node* root;
  std::string GetId() const override { return id; }
  void GoToNextView() override {}
  host::Node* GetRoot() override { return root; }
};

// Every slide of a flow is built at once, so every cross element is made before any shows; each keeps its own
// cross, put away while its slide is hidden and back when it shows again.
TEST_F(Helper, EachCrossElementKeepsItsOwnCrossWhileItsSlideComesAndGoes) {
  auto& observer =
      sim.anchor->GetNode().AddComponent<GorrinScripts::DynamicScreens::GorrinDynamicScreenEmbeddedUiObserver>();
  // The observer is given the function that builds a cross, so it must be initialised before the
  // first element arrives.
  observer.Init(GorrinScripts::DynamicScreens::EmbeddedUiCrossTemplate);
  auto& slot = sim.anchor->GetNode().AddChild("Slot");
  auto& laterSlot = sim.anchor->GetNode().AddChild("Later slot");
  // `other` shares its slot with `cross`, so the empty slot after it shows that elements with
  // another id are ignored. `cross` and `later` share an id but not a slot, so the observer can
  // pass only by telling elements apart by more than their id.
  FakeElement other{"promo_banner", &slot}, cross{"onboarding_cross", &slot}, later{"onboarding_cross", &laterSlot};
  observer.OnCustomViewInstantiated(other);
  EXPECT_EQ(slot.ChildCount(), 0u);
  observer.OnCustomViewInstantiated(cross);
  observer.OnCustomViewInstantiated(later);
  sim.Frame();
  ASSERT_EQ(slot.ChildCount(), 1u);
  ASSERT_EQ(laterSlot.ChildCount(), 1u);
  EXPECT_TRUE(slot.Child(0).GetComponent<GorrinScripts::DynamicScreens::EmbeddedUiCross>());
  EXPECT_TRUE(slot.Child(0).ActiveSelf());

  observer.OnCustomViewHidden(cross);
  sim.Frame();
  // Still one child, now inactive: hiding puts the cross away without destroying it, and the later
  // slide's cross, with the same id, stays active.
  ASSERT_EQ(slot.ChildCount(), 1u);
  EXPECT_FALSE(slot.Child(0).ActiveSelf());
  EXPECT_TRUE(laterSlot.Child(0).ActiveSelf());
  observer.OnCustomViewWillBeDisplayed(cross);
  // Checked without a frame in between, so the cross has to be back by the time the call returns,
  // before its slide is drawn.
  EXPECT_TRUE(slot.Child(0).ActiveSelf());
}

}  // namespace
}  // namespace QUV::GlobalOffer
