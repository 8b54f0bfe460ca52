/*
 * Opens a working pad screen for a test and gives it the means to touch the screen, photograph it
 * and measure the sound. Open builds the services on top of the sample manager of the base
 * fixture, hands them over as plain pointers in one PadSceneServices, and adds the screen made
 * from them to the scene; it has to succeed before a helper that uses `screen` is called. Touches
 * enter through the host as pointer events, while navigation and advert requests end in the small
 * recording classes. The fixture owns most services and the screen borrows them, so the screen is
 * taken down first.
 */
#pragma once
// The real pad screen over the real sample manager and audio engine (see SampleManagerFixture), with the
// other pad-scene services real where they exist and a screen manager that only records what it is asked.
#include "app/ads/AdRequests.h"
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonRepository.h"
#include "app/lessons/LessonTimer.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/score/LessonScoreStorage.h"
#include "app/pads/deck/DeckManager.h"
#include "app/pads/fx/FxManager.h"
#include "app/pads/grid/PadGridViewBehaviour.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/pads/screen/PadScreen.h"
#include "app/pads/usage/FreePadUsageManager.h"
#include "app/pads/view/PadView.h"
#include "app/root/graph/OverlayTemplates.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/coachmarks/TutorialDisplayer.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/rating/RatingManager.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/render/Surface.h"
#include "host/ui/Canvas.h"
#include "host/ui/Ui.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "tests/app/packs/SampleManagerFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace rondix::test {

using namespace TreskScripts;

// The English texts, as the language file gives them.
struct EnglishTexts final : QUV::Kit::LocalizationKit::ILocalizationManager {
  std::map<std::string, std::string, std::less<>> texts;
  EnglishTexts() {
    // A file that cannot be opened makes the parse throw, so the fixture fails at once instead of
    // running with no texts.
    std::ifstream in(SourceDir() / "content/i18n/en.json");
    // Kept in a variable: a range over a member of a temporary would outlive the temporary.
    const auto file = nlohmann::json::parse(in);
    for (const auto& item : file.at("items")) texts[item.at("key")] = item.at("value");
  }
  void LoadLanguageFile(QUV::Kit::BaseKit::SystemLanguage, bool) override {}
  std::string GetLocalizedValue(std::string_view key) const override {
    auto it = texts.find(key);
    // An unknown key comes back as itself, so a missing text shows on the screen as its key.
    return it == texts.end() ? std::string(key) : it->second;
  }
  void AddElement(QUV::Kit::LocalizationKit::TranslatableElement*) override {}
  void RemoveElement(QUV::Kit::LocalizationKit::TranslatableElement*) override {}
  void ChangeLanguage(QUV::Kit::BaseKit::SystemLanguage, bool) override {}
};

// Lists the names in the order of the calls and shows nothing. Methods with an empty body leave no
// trace, so a name missing from `calls` proves something just for the methods that push one.
struct RecordingScreens final : Screen::ScreenManager {
  using O = Screen::TransitionOrientation;
  using N = Common::ScreenNavigationEnum;
  std::vector<std::string> calls;
  std::vector<std::string> savedPerformances;
  // Not raised by any method here; a test that needs a visibility change has to raise it itself.
  host::Event<const Screen::ScreenVisibilityData&> visibility;
  host::Event<const Screen::ScreenVisibilityData&>& OnScreenVisibilityChanged() override { return visibility; }
  void ShowPadScreenFree(N, O) override { calls.push_back("ShowPadScreenFree"); }
  void ShowPadScreenLesson(N, const Lesson&, O) override { calls.push_back("ShowPadScreenLesson"); }
  void HidePadScreen(N, O) override { calls.push_back("HidePadScreen"); }
  Screen::ScreenBehaviour* GetPadScreen() override { return nullptr; }
  TreskScripts::Catalogue::BottomTabBar* GetBottomBar() override { return nullptr; }
  void ShowLessonsListScreen(N, O) override { calls.push_back("ShowLessonsListScreen"); }
  void HideLessonsListScreen(N, O) override {}
  void ShowCatalogueScreen(N, O) override { calls.push_back("ShowCatalogueScreen"); }
  void HideCatalogueScreen(N, O) override {}
  Screen::Visibility GetCatalogueScreenVisibility() override { return Screen::Visibility::Hidden; }
  void ShowNavigationBottomBar() override {}
  void HideNavigationBottomBar() override {}
  // The callback is dropped, so whatever the caller left to it does not happen.
  void ShowLoadingScreen(N, O, bool, std::function<void()>) override { calls.push_back("ShowLoadingScreen"); }
  void HideLoadingScreen(N, O) override { calls.push_back("HideLoadingScreen"); }
  void ShowSamplePackListScreen(const std::vector<std::string>&, const std::string&, N, O) override {}
  void HideSamplePackListScreen(N, O) override {}
  void ShowSavedPerformanceScreen(const std::string& id, N, O) override { savedPerformances.push_back(id); }
  void HideSavedPerformanceScreen(N, O) override {}
  void ShowEditPerformanceScreen(const Performance&, N, O) override {}
  void HideEditPerformanceScreen(N, O) override {}
  void ShowRenamePerformanceScreen(const std::string&, N, O) override {}
  void HideRenamePerformanceScreen(N, O) override {}
  void ShowDeletePerformanceScreen(const Performance&, N, O) override {}
  void HideDeletePerformanceScreen(N, O) override {}
  void ShowLessonResult(N, const LessonResult&, O) override { calls.push_back("ShowLessonResult"); }
  void HideLessonResult(N, O) override {}
  void DisplayClickScreen() override {}
  void HideClickScreen() override {}
  // Neither callback runs, so a flow that waits for the popup's outcome stays where it is.
  void ShowIncentivePopup(N, O, std::function<void()>, std::function<void()>) override {
    calls.push_back("ShowIncentivePopup");
  }
  void HideIncentivePopup(N, O) override {}
};

// Answers each interstitial request with false before returning, so the caller's continuation runs
// inside its own call, with no frame to wait for. `done` is called without a check and must not be
// empty.
struct NoAds final : Ads::Depreciated::IInterstitialManager, Ads::Depreciated::IBannerManager {
  // Forced interstitials are not counted.
  int interstitials = 0;
  void Show() override {}
  void Hide() override {}
  void ShowInterstitialIfAppropriate(Common::ButtonNavigationEnum, std::function<void(bool)> done) override {
    ++interstitials;
    done(false);
  }
  void ShowForcedInterstitial(Common::ButtonNavigationEnum, std::function<void(bool)> done) override { done(false); }
};

struct PadScreenFixture : SampleManagerFixture {
  EnglishTexts texts;
  RecordingScreens screens;
  NoAds ads;
  // Several of these hold pointers to the sample manager, events and amplitude sender of the base
  // class. Derived members are destroyed before the base, so they go first. Their own order counts
  // too: `performer` comes after the `timer` it uses.
  std::unique_ptr<Deck::DeckManagerImpl> decks;
  std::unique_ptr<GorrinScripts::Fx::FxManagerImpl> fx;
  std::unique_ptr<GorrinScripts::Haptics::HapticManager> haptics;
  std::unique_ptr<GorrinScripts::Lessons::LessonTimerImpl> timer;
  std::unique_ptr<GorrinScripts::Lessons::LessonPerformerManagerImpl> performer;
  std::unique_ptr<GorrinScripts::Lessons::LessonRepositoryImpl> lessons;
  std::unique_ptr<GorrinScripts::Score::LessonScoreManagerImpl> scores;
  std::unique_ptr<FeatureDiscovery::FeatureDiscoveryManagerPersistent> discovery;
  std::unique_ptr<TreskScripts::Rating::RatingManager> rating;
  std::unique_ptr<Pad::FreePadUsageManagerImpl::FreePadUsageEvent> usage;
  // Belongs to the scene once Open has added it; null until then.
  Pad::PadScreen* screen = nullptr;
  GlobalInput::GlobalInputManagerImpl* backKeys = nullptr;
  Tutorial::TutorialDisplayerBehaviour* tutorials = nullptr;
  // What the screen was built from.
  Pad::PadSceneServices services;
  // Open tests this to learn whether the component still exists; the plain `backKeys` pointer
  // would not turn null when a restart takes the scene.
  host::Ref<GlobalInput::GlobalInputManagerImpl> backKeysOfThisHost;

  // The screen in a window of that many pixels, showing the free pad of the default pack.
  void Open(int width = 540, int height = 1080) {
    host::ScreenInfo info;
    info.width = info.safeWidth = width;
    info.height = info.safeHeight = height;
    sim->host.SetScreen(info);
    host::ui::Ui::Get();
    // A failed assertion leaves Open, not the test that called it: on a first Open `screen` is
    // then still null, and the helpers that use it must not be called.
    ASSERT_EQ(Select("city_trap"), true);
    decks = std::make_unique<Deck::DeckManagerImpl>();
    fx = std::make_unique<GorrinScripts::Fx::FxManagerImpl>(&manager->GetAudioEngineRef());
    // On Android the haptic manager makes no vibration, so a screen test has none to account for.
    haptics = std::make_unique<GorrinScripts::Haptics::HapticManager>(QUV::Kit::BaseKit::RuntimeType::Android);
    timer = std::make_unique<GorrinScripts::Lessons::LessonTimerImpl>(executor);
    performer = std::make_unique<GorrinScripts::Lessons::LessonPerformerManagerImpl>(timer.get(), events.get(),
                                                                                     &screens, &ads, amplitude.get());
    lessons = std::make_unique<GorrinScripts::Lessons::LessonRepositoryImpl>(catalogue.get());
    scores = std::make_unique<GorrinScripts::Score::LessonScoreManagerImpl>(
        std::make_unique<GorrinScripts::Score::LessonScoreStorageFile>("v1"));
    discovery = std::make_unique<FeatureDiscovery::FeatureDiscoveryManagerPersistent>(
        std::make_shared<FeatureDiscovery::FeatureDiscoveryStorageFile>(home / "data" / "features"));
    // The statistics are one instance for the whole process, so unlike the rating manager they are
    // not renewed by Open.
    rating = std::make_unique<TreskScripts::Rating::RatingManager>(&::Rating::StatisticsImpl::Instance(), sim->anchor,
                                                                   devices.get());
    usage = std::make_unique<Pad::FreePadUsageManagerImpl::FreePadUsageEvent>(manager.get(), events.get(),
                                                                              amplitude.get(), false);
    Pad::PadSceneServices s;
    s.sampleManager = manager.get();
    // The sample manager serves as the record manager as well, as `ads` does below for
    // interstitials and banners.
    s.recordManager = manager.get();
    s.deckManager = decks.get();
    s.screenManager = &screens;
    s.lessonPerformerManager = performer.get();
    s.lessonTimer = timer.get();
    s.lessonRepository = lessons.get();
    s.lessonScoreManager = scores.get();
    s.fxManager = fx.get();
    s.freePadUsageManager = usage.get();
    s.interstitialManager = &ads;
    s.bannerManager = &ads;
    s.featureDiscoveryManager = discovery.get();
    s.eventManager = events.get();
    s.amplitudeSender = amplitude.get();
    s.ratingManager = rating.get();
    s.hapticManager = haptics.get();
    s.localizationManager = &texts;
    s.deviceManager = devices.get();
    // One back-key manager per simulated host; a restart takes the old one with its scene.
    if (!backKeysOfThisHost)
      backKeysOfThisHost = &sim->anchor->GetNode().AddComponent<GlobalInput::GlobalInputManagerImpl>();
    backKeys = backKeysOfThisHost.Get();
    s.globalInputManager = backKeys;
    // The pad scene's own coach-mark layer, wired as the pad scene wires it.
    tutorials = &PadScene::TutorialTemplate(*sim->scene);
    tutorials->_localizationManager = &texts;
    tutorials->_featureDiscoveryManager = discovery.get();
    s.displayTutorial = PadScene::LessonCoachMark(*tutorials);
    services = s;
    auto root = Pad::PadScreenTemplate(
        s, QUV::Kit::BaseKit::Devices::ScreenRatioOf(width, height) == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3);
    // Taken before `root` is moved from; the node itself stays where it is, so the pointer holds
    // after the scene takes ownership.
    screen = root->GetComponent<Pad::PadScreen>();
    host::Node& added = sim->scene->AddRoot(std::move(root));
    added.SetActive(true);
    screen->ShowFreePad(Common::ScreenNavigationEnum::None, Screen::TransitionOrientation::NoTransition);
    Frames(3);
  }

  // The screen uses the services by plain pointer, so it is destroyed here, in the body, while
  // they still exist. The extra frame lets the host carry out the removal before the members go.
  ~PadScreenFixture() override {
    if (screen) screen->GetNode().Destroy();
    if (sim) sim->Frame();
  }

  // Throws with the name, so callers can use the reference without a check.
  host::Node& NodeNamed(const std::string& name) {
    host::Node* n = screen->GetNode().FindDeep(name);
    if (!n) throw std::runtime_error("no node " + name);
    return *n;
  }
  Pad::PadView& PadAt(int position) {
    return *NodeNamed("Pad" + std::to_string(position)).GetComponent<Pad::PadView>();
  }
  // Asks the Ui for a target instead of searching the node tree, so a node that exists but is not
  // offered as a target throws. An x of 100 and a width of 40 give 120.
  host::Vec2 Centre(const std::string& name) {
    auto target = host::ui::Ui::Get().FindTarget(name);
    if (!target) throw std::runtime_error("not on screen: " + name);
    return {target->rect.x + target->rect.width / 2.f, target->rect.y + target->rect.height / 2.f};
  }
  void Down(int finger, host::Vec2 at) { sim->host.Dispatch(host::PointerDown{finger, at.x, at.y}); }
  void Up(int finger, host::Vec2 at) { sim->host.Dispatch(host::PointerUp{finger, at.x, at.y}); }
  // The point is read once, so the release lands where the press did even if the press moves the
  // target. The frame in between lets the press be handled before the release.
  void Tap(const std::string& name) {
    const auto at = Centre(name);
    Down(0, at);
    Frame();
    Up(0, at);
    Frame();
  }
  void Shot(const std::filesystem::path& file) {
    sim->host.RunFrame();
    auto frame = host::ui::Ui::Get().Frame();
    std::vector<uint32_t> copy(static_cast<size_t>(frame.width) * frame.height);
    // Source rows lie `stride` pixels apart and may be padded; the copy is packed, `width` pixels
    // to a row. Wrap gets its row length in bytes: 540 pixels make 2160.
    for (int y = 0; y < frame.height; ++y)
      std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.stride, frame.width,
                  copy.begin() + static_cast<ptrdiff_t>(y) * frame.width);
    host::render::Surface::Wrap(copy.data(), frame.width, frame.height, frame.width * 4)->WritePng(file);
  }
  // The loudest sample of the last `frames` rendered stereo frames.
  float Peak(size_t frames) const {
    float peak = 0;
    // Two floats to a frame, so 100 frames are the last 200 values. The size is compared before
    // the subtraction, which would wrap round on an unsigned type; a shorter buffer is read whole,
    // and an empty one gives 0.
    for (size_t i = audio.size() > 2 * frames ? audio.size() - 2 * frames : 0; i < audio.size(); ++i)
      peak = std::max(peak, std::abs(audio[i]));
    return peak;
  }
};

}  // namespace rondix::test
