/*
 * Collects services from the application's graph and the pad scene's graph into bundles, then
 * registers one template per screen with the screen manager. No screen is built here: the
 * registered factories keep copies of the bundles and run when the manager first needs a screen.
 * The getters are read during registration, so both graphs must have their services by then.
 * Screens that take arguments also get a show function, whose std::any cast must name exactly the
 * type the manager packed. The records tab fills a slot of another screen, so it is returned as a
 * builder and not registered.
 */
#include "app/root/graph/PadSceneScreens.h"

#include "app/audio/player/AudioPlayer.h"
#include "app/audio/player/AudioPlayerFactory.h"
#include "app/catalogue/item/SamplePackCells.h"
#include "app/lessons/LessonResult.h"
#include "app/lessons/screens/IncentivePopupBehaviour.h"
#include "app/lessons/screens/LessonListScreen.h"
#include "app/lessons/screens/LessonResultScreenBehaviour.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/recordings/records-tab/RecordsTabView.h"
#include "app/recordings/screens/EditPerformanceScreens.h"
#include "app/recordings/screens/SavedPerformanceScreen.h"
#include "app/recordings/store/Performance.h"
#include "app/root/graph/PadSceneGraph.h"
#include "app/root/graph/ScreenManagerBehavior.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/QualityManager.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/screens/ScreenReferences.h"
#include "app/shell/toast/ToastManagerBehavior.h"
#include "host/scene/Component.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace TreskScripts::PadScene {

namespace {

using ApplicationPackage::ApplicationGraph;
using Screen::ScreenBehaviour;
using Screen::ScreenNavigationEnum;
using Screen::ScreenTemplate;
using Screen::TemplateScreen;
using Screen::TransitionOrientation;
using Record = TreskScripts::Performance::Performance;

constexpr float RecentPackCellWidth = 220;  // the records tab's band of recently used packs

// What the screens use that neither graph keeps: the lesson list's pack preview and the result's sounds.
struct PadSceneScreenServices final : host::Component {
  // The lesson bundle holds only a raw pointer to this, so it has to outlive the lesson screens.
  std::unique_ptr<Audio::Preview::PreviewManagerImpl> preview;
  // Owned here because the result sound callback captures only the raw pointer.
  std::unique_ptr<QUV::Audio::AudioPlayer> resultSound;
};

// The application's own sounds sit with the built content, beside the programs' folder.
std::filesystem::path SoundFolder() {
  // With an error code, a failed read_symlink does not throw, and the working directory then
  // stands in for the executable's folder.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // For /opt/app/bin/prog the parent is /opt/app/bin, and going up and into content/sounds
  // normalises to /opt/app/content/sounds. The path is only computed; whether it exists is checked
  // when a sound is played.
  return ((ec ? std::filesystem::current_path() : exe.parent_path()) / ".." / "content" / "sounds").lexically_normal();
}

// The back key for one screen while it is shown, at the navigation priority.
struct BackListener final : GlobalInput::OnBackPressedListener {
  std::function<bool()> onBackPressed;
  // An empty callback counts as a key not handled, so false is returned.
  bool OnBackPressed() override { return onBackPressed && onBackPressed(); }
};

// Wraps one typed factory, which takes a tablet flag, and an optional typed show function into the
// untyped template the manager stores. T must be given explicitly and has to be the screen class
// that the factory puts on its root node, because the cast below is not checked. Without a show
// function t.show stays empty, and the manager then calls the screen's plain Show.
template <class T, class F>
ScreenTemplate Template(
    const F& make,
    const std::function<void(T&, const std::any&, ScreenNavigationEnum, TransitionOrientation)>& show = {}) {
  ScreenTemplate t;
  // Each closure copies make, and with it the bundle make captured, so the bundles can be locals
  // of the registering function.
  t.phone = [make] { return make(false); };
  t.tablet = [make] { return make(true); };
  if (show)
    t.show = [show](ScreenBehaviour& screen, const std::any& arguments, ScreenNavigationEnum origin,
                    TransitionOrientation orientation) {
      show(static_cast<T&>(screen), arguments, origin, orientation);
    };
  return t;
}

}  // namespace

// Dereferences the screen helper at once, so the application's graph must already hold it. The
// manager is kept by address and must outlive the users of the result.
Screen::ScreenReferences PadSceneScreenReferences(Screen::ScreenManagerBehavior& manager) {
  Screen::ScreenReferences shared;
  shared.screenManager = &manager;
  shared.eventManager = ApplicationGraph::GetEventManager();
  shared.amplitudeSender = ApplicationGraph::GetAmplitudeManager();
  shared.sampleManager = PadSceneGraph::GetSampleManager();
  shared.distantSpriteDisplayer = ApplicationGraph::GetDistantTextureDisplayer();
  shared.placeHolderManager = PadSceneGraph::GetPlaceHolderManager();
  shared.interstitialManager = PadSceneGraph::GetInterstitialManager();
  shared.screenQuality = ApplicationGraph::GetScreenHelper()->ReadScreenQuality();
  return shared;
}

// Fills one base bundle, copies it into the recording, lesson and catalogue bundles, then
// registers the templates that capture them. The owner has to outlive the screens, as some bundle
// entries point into its component.
std::function<void(host::Node& slot)> RegisterPadSceneScreens(Screen::ScreenManagerBehavior& manager,
                                                              host::Node& owner) {
  auto& owned = owner.AddComponent<PadSceneScreenServices>();
  auto* devices = ApplicationGraph::GetDeviceManager();

  const Screen::ScreenReferences shared = PadSceneScreenReferences(manager);

  Performance::PerformanceReferencesPack recordings;
  // Assigning through the base reference fills just the shared part; the recording fields are set
  // one by one below.
  static_cast<Screen::ScreenReferences&>(recordings) = shared;
  recordings.performanceRepository = PadSceneGraph::GetPerformanceRepository();
  recordings.performancePlayer = PadSceneGraph::GetPerformancePlayer();
  recordings.samplePackRepository = ApplicationGraph::GetSamplePackRepository();
  recordings.deviceTarget = devices->GetDeviceTarget();
  auto* toasts = PadSceneGraph::GetToastManager();
  recordings.showMessage = [toasts](const std::string& text) { toasts->ShowText(text); };

  // This is a separate object from the scene's own preview manager, which the recently used pack
  // cells take further down.
  owned.preview = std::make_unique<Audio::Preview::PreviewManagerImpl>(
      ApplicationGraph::GetPreviewSoundPlayer(), ApplicationGraph::GetQUVDistantSamplePackManager(),
      PadSceneGraph::GetAsyncJobExecutor(), shared.eventManager, shared.amplitudeSender);

  GorrinScripts::Lessons::LessonScreensServices lessons;
  static_cast<Screen::ScreenReferences&>(lessons) = shared;
  lessons.lessonPerformerManager = PadSceneGraph::GetLessonPerformerManager();
  lessons.lessonRepository = PadSceneGraph::GetLessonRepository();
  lessons.lessonScoreManager = PadSceneGraph::GetLessonScoreManager();
  // Has to follow the creation above, since get() on the empty pointer would store null.
  lessons.previewManager = owned.preview.get();
  lessons.bannerManager = PadSceneGraph::GetBannerManager();
  lessons.featureDiscoveryManager = PadSceneGraph::GetFeatureDiscoveryManager();
  lessons.localizationManager = ApplicationGraph::GetLocalizationManager();
  // The factory becomes a component of the owner, while the player it makes goes to the services
  // component. It must exist before the next statement takes its raw pointer.
  owned.resultSound = owner.AddComponent<QUV::Audio::AudioPlayerFactory>().CreateAudioPlayer();
  lessons.playResultSound = [player = owned.resultSound.get(), folder = SoundFolder()](bool win) {
    const auto file = folder / (win ? "lesson_win.opus" : "lesson_fail.opus");
    // A missing file means no sound, and whatever the player is doing goes on, because this
    // returns before Stop.
    if (!std::filesystem::exists(file)) return;
    // One player serves both outcomes, so a new result replaces the sound of the one before.
    player->Stop();
    player->Load(file.string());
    player->Play();
  };
  lessons.showToast = [toasts](const std::string& textKey) { toasts->ShowToast(textKey); };
  auto* input = PadSceneGraph::GetGlobalInputManager();
  // The input manager gets a raw pointer, and the returned function holds the shared pointer that
  // keeps the listener alive. The caller therefore has to keep that function until it has called
  // it to unregister.
  lessons.addBackListener = [input](std::function<bool()> onBackPressed) {
    auto listener = std::make_shared<BackListener>();
    listener->onBackPressed = std::move(onBackPressed);
    input->AddOnBackPressedListeners(listener.get(), GlobalInput::GlobalInputManager::Priority::NavigationBack);
    return std::function<void()>([input, listener] { input->RemoveOnBackPressedListeners(listener.get()); });
  };

  using namespace TreskScripts::PerformanceView;
  manager.RegisterTemplate(TemplateScreen::SavedPerformance,
                           Template<SavedPerformanceScreen>(
                               [recordings](bool tablet) { return SavedPerformanceTemplate(recordings, tablet); },
                               [](SavedPerformanceScreen& s, const std::any& id, auto origin, auto orientation) {
                                 // The id is set before Show so that the screen appears with the
                                 // right take.
                                 s.SetPerformanceId(std::any_cast<std::string>(id));
                                 s.Show(origin, orientation);
                               }));
  manager.RegisterTemplate(
      TemplateScreen::EditPerformance,
      Template<EditPerformanceViewBehaviour>(
          [recordings](bool tablet) { return EditPerformanceTemplate(recordings, tablet); },
          [](EditPerformanceViewBehaviour& s, const std::any& record, auto origin, auto orientation) {
            // The manager's argument is the sole holder of this copy of the record, so the
            // reference given to Bind is good only until the show call returns.
            s.Bind(*std::any_cast<std::shared_ptr<const Record>>(record));
            s.Show(origin, orientation);
          }));
  manager.RegisterTemplate(TemplateScreen::RenamePerformance,
                           Template<RenamePerformanceScreen>(
                               [recordings](bool tablet) { return RenamePerformanceTemplate(recordings, tablet); },
                               [](RenamePerformanceScreen& s, const std::any& id, auto origin, auto orientation) {
                                 // Rename gets the id as a plain string, while edit and delete get
                                 // a copy of the whole record.
                                 s.Bind(std::any_cast<std::string>(id));
                                 s.Show(origin, orientation);
                               }));
  manager.RegisterTemplate(TemplateScreen::DeletePerformance,
                           Template<DeletePerformanceScreen>(
                               [recordings](bool tablet) { return DeletePerformanceTemplate(recordings, tablet); },
                               [](DeletePerformanceScreen& s, const std::any& record, auto origin, auto orientation) {
                                 s.Bind(*std::any_cast<std::shared_ptr<const Record>>(record));
                                 s.Show(origin, orientation);
                               }));

  using GorrinScripts::Lessons::LessonResult;
  using GorrinScripts::Lessons::ResultScreen::LessonResultScreenBehaviour;
  using IncentivePopUp::IncentivePopupBehaviour;
  // No show function is given: the list takes no arguments, so the manager's fallback to plain
  // Show is enough.
  manager.RegisterTemplate(TemplateScreen::LessonList,
                           Template<Lessons::ListScreen::LessonListScreen>([lessons](bool tablet) {
                             return Lessons::ListScreen::LessonListTemplate(lessons, tablet);
                           }));
  manager.RegisterTemplate(
      TemplateScreen::LessonResult,
      Template<LessonResultScreenBehaviour>(
          [lessons](bool tablet) {
            return GorrinScripts::Lessons::ResultScreen::LessonResultTemplate(lessons, tablet);
          },
          [](LessonResultScreenBehaviour& s, const std::any& result, auto origin, auto orientation) {
            // Here the result is handed to Show itself, so no separate Bind has to come first.
            s.Show(origin, *std::any_cast<std::shared_ptr<const LessonResult>>(result), orientation);
          }));
  manager.RegisterTemplate(
      TemplateScreen::IncentivePopup,
      Template<IncentivePopupBehaviour>(
          [lessons](bool tablet) { return IncentivePopUp::IncentivePopupTemplate(lessons, tablet); },
          [](IncentivePopupBehaviour& s, const std::any& actions, auto origin, auto orientation) {
            // The cast copies the pair out of the constant argument, so moving the two functions
            // on leaves the argument untouched. The first is the positive action and the second
            // the negative, the order in which ShowIncentivePopup packs them.
            auto [positive, negative] = std::any_cast<std::pair<std::function<void()>, std::function<void()>>>(actions);
            s.ShowPopup(origin, orientation, std::move(positive), std::move(negative));
          }));

  // The recently used packs are the catalogue's own cells, so a tap on one loads it as a tap in the catalogue.
  Catalogue::CatalogueServices cells;
  static_cast<Screen::ScreenReferences&>(cells) = shared;
  cells.previewManager = PadSceneGraph::GetPreviewManager();
  cells.deviceManager = devices;
  cells.screenHelper = ApplicationGraph::GetScreenHelper();
  // The cells are held by shared pointer, so copies of this bundle, and of the builder returned
  // below, use the same SamplePackCells.
  Catalogue::RecordsTabServices tab{recordings, recordings.sampleManager,
                                    PadSceneGraph::GetRecentlyUsedSamplePackManager(),
                                    std::make_shared<SamplePackItem::SamplePackCells>(cells, RecentPackCellWidth)};
  // The bundle is captured by value, which lets the builder run after this function has returned.
  return [tab](host::Node& slot) { Catalogue::BuildRecordsTabContent(slot, tab); };
}

}  // namespace TreskScripts::PadScene
