/*
 * The constructor makes the services from the lowest up and enters them as plain pointers in one
 * CatalogueServices, from which the screen manager is then built. A test calls OpenCatalogue,
 * finds nodes by name and touches them; a touch is a pair of pointer events with a frame after
 * each, so the real input path runs. What would leave the screens, such as toasts, links and
 * requests for advertisements, ends up in lists that the tests read. Teardown goes the other way,
 * screens before the services they use.
 */
#pragma once
// The catalogue screens as the pad scene builds them, over the real sample manager, pack store, previews,
// remote pictures, texts and analytics on the local services, in a 540 x 1080 window on the simulated clock.
// The shell's screen manager is stood in for by one that shows the real catalogue and pack-list screens and
// records what it is asked for the screens it does not own (pads, loading), raising their visibility as the
// shell would.
#include "app/ads/AdRequests.h"
#include "app/audio/player/AndroidAudioPlayer.h"
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/list/SampleListScreenBehavior.h"
#include "app/catalogue/screen/BottomTabBar.h"
#include "app/catalogue/screen/CatalogueScreen.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/shell/rating/Statistics.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/render/Surface.h"
#include "host/ui/Canvas.h"
#include "host/ui/Ui.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/quvfiles/UiQuvFilesBridge.h"
#include "kits/ui-kit/distant-texture/DistantTextureModule.h"
#include "tests/app/catalogue/StandInScreenManager.h"
#include "tests/app/packs/SampleManagerFixture.h"

#include <map>
#include <string>
#include <vector>

namespace rondix::test {

using TreskScripts::Common::ScreenNavigationEnum;
using TreskScripts::Screen::ScreenVisibilityData;
using TreskScripts::Screen::TransitionOrientation;
using TreskScripts::Screen::Visibility;

// One object plays both advertising roles, so a test reads all requests in one place. Nothing is
// drawn; shows are counted, and hides leave no trace.
struct RecordingAds final : TreskScripts::Ads::Depreciated::IBannerManager,
                            TreskScripts::Ads::Depreciated::IInterstitialManager {
  int bannerShows = 0;
  std::vector<TreskScripts::Common::ButtonNavigationEnum> interstitials;
  void Show() override { ++bannerShows; }
  void Hide() override {}
  void ShowInterstitialIfAppropriate(TreskScripts::Common::ButtonNavigationEnum source,
                                     std::function<void(bool)> done) override {
    interstitials.push_back(source);
    // Answered false within the same call, so whatever waits for the interstitial goes on at once
    // and no test has to wait for it.
    done(false);
  }
  void ShowForcedInterstitial(TreskScripts::Common::ButtonNavigationEnum source,
                              std::function<void(bool)> done) override {
    // Forced requests go into the same list, where nothing tells them from the others.
    ShowInterstitialIfAppropriate(source, std::move(done));
  }
};

struct CatalogueFixture : SampleManagerFixture {
  std::unique_ptr<GorrinScripts::CategoryManagerImpl> categories;
  // Previews and recordings have a player each, so neither loads its file over the other's.
  std::unique_ptr<QUV::Audio::AudioPlayer> previewPlayer, recordingPlayer;
  std::unique_ptr<TreskScripts::Audio::Preview::PreviewManagerImpl> previews;
  std::unique_ptr<TreskScripts::Performance::PerformancePlayerImpl> performances;
  std::unique_ptr<QUV::Kit::UiKit::DistantTexture::IDistantTextureManager> textures;
  std::unique_ptr<GorrinScripts::Haptics::HapticManager> haptics;
  std::unique_ptr<Rating::StatisticsImpl> statistics;
  RecordingAds ads;
  TreskScripts::Catalogue::CatalogueServices services;
  std::unique_ptr<StandInScreenManager> screens;
  std::vector<std::string> toasts, opened;
  // Held by shared pointer because two std::function objects cannot be compared: the pointer is
  // the identity by which a subscription finds its listener again. Oldest first.
  std::vector<std::shared_ptr<std::function<bool()>>> backListeners;
  // A token whose end tells subscriptions that outlive the fixture not to touch it any more.
  std::shared_ptr<bool> fixtureAlive = std::make_shared<bool>(true);

  explicit CatalogueFixture(int width = 540, int height = 1080) {
    // The window gets its size before any service or screen is made, so the first layout already
    // works with it.
    sim->host.SetScreen({width, height, 160, 0, 0, width, height});
    std::filesystem::create_directories(home / "assets/i18n");
    std::filesystem::copy_file(SourceDir() / "content/i18n/en.json", home / "assets/i18n/en.json",
                               std::filesystem::copy_options::overwrite_existing);
    // Comes after the copy above, so the language file is in place when the texts are set up, and
    // before Instance is read into the services further down.
    QUV::Kit::LocalizationKit::LocalizationManager::InitInstance(false);
    categories = std::make_unique<GorrinScripts::CategoryManagerImpl>();
    categories->SetConfig(catalogue->GetCategoryConfig());
    previewPlayer = std::make_unique<QUV::Audio::Internal::Android::AndroidAudioPlayer>();
    recordingPlayer = std::make_unique<QUV::Audio::Internal::Android::AndroidAudioPlayer>();
    previews = std::make_unique<TreskScripts::Audio::Preview::PreviewManagerImpl>(
        previewPlayer.get(), store.get(), executor, events.get(), amplitude.get());
    performances = std::make_unique<TreskScripts::Performance::PerformancePlayerImpl>(recordingPlayer.get(),
                                                                                      devices.get(), events.get());
    textures = QUV::Kit::UiKit::DistantTexture::DistantTextureModule::CreateNewDistantTextureManager(
        executor, std::make_shared<UiQuvFilesBridge>(Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager()),
        QUV::Kit::BaseKit::LogLevel::Production, 1, 20);
    haptics = std::make_unique<GorrinScripts::Haptics::HapticManager>(devices->GetRuntimeType());
    statistics = std::make_unique<Rating::StatisticsImpl>(home / "data", "1.0.0");

    // From here on services holds plain pointers into this fixture. A test that replaces one of
    // the objects has to enter the new one here too, before it opens the catalogue.
    services.eventManager = events.get();
    services.amplitudeSender = amplitude.get();
    services.sampleManager = manager.get();
    services.previewManager = previews.get();
    services.performancePlayer = performances.get();
    services.bannerManager = &ads;
    services.interstitialManager = &ads;
    services.localizationManager = QUV::Kit::LocalizationKit::LocalizationManager::Instance();
    services.distantSpriteDisplayer = textures.get();
    services.deviceManager = devices.get();
    services.categoryManager = categories.get();
    services.samplePackRepository = packs.get();
    services.hapticManager = haptics.get();
    services.statistics = statistics.get();
    services.showToast = [this](const std::string& text) { toasts.push_back(text); };
    services.openUrl = [this](const std::string& url) { opened.push_back(url); };
    services.addBackListener = [this](std::function<bool()> listener) {
      // The same pointer goes into the list and into the subscription, which is how the right
      // entry is erased at the end.
      auto held = std::make_shared<std::function<bool()>>(std::move(listener));
      backListeners.push_back(held);
      // The screens may outlive the fixture's own members: the subscription forgets the listener only while
      // the fixture is there.
      return host::Subscription([alive = std::weak_ptr<bool>(fixtureAlive), this, held] {
        if (alive.lock()) std::erase(backListeners, held);
      });
    };
    // Last, since it is built from the filled-in services. Its own entry can follow only once it
    // exists, so its constructor cannot count on finding itself there.
    screens = std::make_unique<StandInScreenManager>(*sim->scene, services);
    services.screenManager = screens.get();
  }
  ~CatalogueFixture() override {
    // The token goes first, so that subscriptions ending from here on leave the listener list
    // alone. Then the screens, which use the services, and then the previews, while the player and
    // store they were given are still there.
    fixtureAlive.reset();
    screens.reset();
    previews.reset();
  }

  // The catalogue as the pads leave it: the bar and the screen, shown and settled.
  void OpenCatalogue(ScreenNavigationEnum origin = ScreenNavigationEnum::LaunchScreen) {
    // A pack is selected first, so the catalogue opens with a current pack, as it would when
    // coming from the pads.
    Select(TreskScripts::Sample::SampleConst::DefaultSamplePack);
    screens->MakeBar();
    screens->ShowCatalogueScreen(origin, TransitionOrientation::NoTransition);
    FramesUntil([&] { return screens->catalogue->GetCurrentVisibility() == Visibility::Shown; });
    Frames(20);
  }
  // The newest listener first, as the shell asks them.
  bool Back() {
    // A listener may end its own subscription while it runs, which erases it from the member list.
    // The copy keeps the iterators valid and the running function alive.
    auto listeners = backListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
      if ((**it)()) return true;
    // No listener took it. Tests use this to show that a screen has stopped listening.
    return false;
  }

  std::optional<host::ui::VisibleNode> Find(const std::string& target) {
    return host::ui::Ui::Get().FindTarget(target);
  }
  host::Vec2 Centre(const host::ui::VisibleNode& n) {
    return {n.rect.x + n.rect.width / 2.f, n.rect.y + n.rect.height / 2.f};
  }
  // Finds its target among what is visible in the window, so it also reaches nodes outside the
  // catalogue screen, such as the tab bar. An ASSERT in a helper leaves only the helper: the test
  // goes on after a missing target, with the failure recorded.
  void Tap(const std::string& target) {
    auto node = Find(target);
    ASSERT_TRUE(node) << target;
    // Measured once, so press and release fall on the same point even if the frame in between
    // moves the node.
    host::Vec2 at = Centre(*node);
    sim->host.Dispatch(host::InputEvent{host::PointerDown{host::MousePointer, at.x, at.y}});
    Frame();
    sim->host.Dispatch(host::InputEvent{host::PointerUp{host::MousePointer, at.x, at.y}});
    Frame();
  }
  // A finger from a to b (window pixels) in `frames` frames.
  void Drag(host::Vec2 a, host::Vec2 b, int frames = 12) {
    sim->host.Dispatch(host::InputEvent{host::PointerDown{host::MousePointer, a.x, a.y}});
    Frame();
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      sim->host.Dispatch(
          host::InputEvent{host::PointerMove{host::MousePointer, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
      Frame();
    }
    sim->host.Dispatch(host::InputEvent{host::PointerUp{host::MousePointer, b.x, b.y}});
    Frame();
  }
  // Converted through the node's own transform, so the result is in window pixels whatever scale
  // the canvas has.
  host::Vec2 CentreOf(host::Node& node) { return host::ui::LocalToScreen(node.Rect(), node.Rect().rect().Center()); }
  // Presses the point without asking what is there; whatever lies on top gets the touch. The
  // caller has to see to it that the node is in the window.
  void TapAt(host::Vec2 at) {
    sim->host.Dispatch(host::InputEvent{host::PointerDown{host::MousePointer, at.x, at.y}});
    Frame();
    sim->host.Dispatch(host::InputEvent{host::PointerUp{host::MousePointer, at.x, at.y}});
    Frame();
  }
  // A node of the catalogue screen's subtree by name: of several, the highest one showing in the window.
  host::Node* Node(const std::string& name) {
    // Before the catalogue has been made there is no subtree to search.
    if (!screens->catalogue) return nullptr;
    host::Node* best = nullptr;
    float bestY = 1e30f;
    const host::ScreenInfo& screen = sim->host.Screen();
    screens->catalogue->GetNode().Visit([&](host::Node& n) {
      if (!n.ActiveInHierarchy()) return false;
      if (n.Name() != name) return true;
      host::Vec2 c = CentreOf(n);
      // Judged by the centre alone: a node whose centre is beyond the edge counts as outside, even
      // if part of it shows.
      bool inside =
          c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(screen.width) && c.y < static_cast<float>(screen.height);
      if (!best || (inside && c.y < bestY)) best = &n, bestY = inside ? c.y : bestY;
      return true;
    });
    return best;
  }
  void Shot(const std::string& file) {
    host::ui::FrameView f = host::ui::Ui::Get().Frame();
    // The frame's stride counts pixels and Wrap takes bytes, hence the 4. The const is cast away
    // because Wrap asks for writable pixels; writing the picture out only reads them.
    host::render::Surface::Wrap(const_cast<uint32_t*>(f.pixels), f.width, f.height, f.stride * 4)->WritePng(file);
  }
};

}  // namespace rondix::test
