/*
 * Builds the services of the pad scene once, wires them to each other and to the scene's objects,
 * and publishes them through static getters that read one per-host slot. OnCreate claims the slot
 * and runs Init, which sets _graphInit as its last step; OnStart, OnUpdate and LaunchScene hold
 * back until that flag is set. Services own one another's raw pointers by order alone: a service
 * is built after what it uses and freed before it. OnDestroy undoes the links that reach outside
 * the services, then empties the slot.
 */
#include "app/root/graph/PadSceneGraph.h"

#include "app/packs/preview/PreviewManagerBehaviour.h"

#include "app/shell/coachmarks/TutorialDisplayer.h"
#include "app/shell/countdown/CountdownBehaviour.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"

#include "app/ads/AdRequests.h"
#include "app/ads/AdsAudioRendering.h"
#include "app/ads/AdsBridges.h"
#include "app/ads/HouseAdCampaigns.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/audio/AudioEngine.h"
#include "app/catalogue/tab/CatalogueTabView.h"
#include "app/catalogue/tab/CatalogueTexts.h"
#include "app/dynamic-screens/DynamicScreenLoaderWrapper.h"
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonRepository.h"
#include "app/lessons/LessonTimer.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/score/LessonScoreStorage.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/history/LastUsedSamplePackStorage.h"
#include "app/packs/history/SamplePacksIdsPlayedStorage.h"
#include "app/packs/sample/RecentlyUsedSamplePackManager.h"
#include "app/packs/sample/SampleManagerImpl.h"
#include "app/pads/deck/DeckManager.h"
#include "app/pads/fx/FxManager.h"
#include "app/pads/usage/FreePadUsageManager.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "app/recordings/store/PerformanceStorage.h"
#include "app/root/graph/MainSceneLauncher.h"
#include "app/root/graph/ScreenManagerBehavior.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/backkey/QuitDialogManager.h"
#include "app/shell/backkey/QuitGate.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "app/shell/toast/LoadingScreen.h"
#include "app/shell/toast/ToastManagerBehavior.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "kits/ads-kit/manager/IAdsManager.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"

#include <algorithm>
#include <stdexcept>

namespace TreskScripts::PadScene {

using TreskScripts::ApplicationPackage::ApplicationGraph;

namespace {

// The pointer lives in a slot of the running host rather than in a plain static, so it belongs to
// that host. It does not own the graph; the scene does.
struct InstanceSlot {
  PadSceneGraph* graph = nullptr;
};
// Returns the slot's pointer by reference, so the same call serves to read, set and clear it.
PadSceneGraph*& Instance() { return host::Host::Current().Slot<InstanceSlot>().graph; }

// Takes a void pointer so that one function checks objects of unrelated types, even ones merely
// declared. A null throws ArgumentError and so ends Init at that point, with _graphInit still
// false.
void Require(const void* reference, const char* message) {
  if (!reference) throw host::ArgumentError(message);
}

}  // namespace

// The order of the members is the order of destruction, reversed. A service stands below those
// whose raw pointers it holds, so it is gone before they are: the fx manager before the sample
// manager, the lesson performer before its timer and the interstitial bridge. Keep that order when
// adding one; the order of construction in Init does not change it.
struct PadSceneGraph::Services {
  host::Subscription noPackNotice;  // says so when the pad screen first shows without a pack
  std::unique_ptr<Deck::DeckManagerImpl> deckManager;
  std::unique_ptr<Sample::LastUsedSamplePackStorageImpl> lastUsed;
  std::unique_ptr<Sample::SamplePacksIdsPlayedStoreImpl> played;
  std::unique_ptr<FeatureDiscovery::FeatureDiscoveryManagerPersistent> featureDiscovery;
  std::unique_ptr<Performance::FilePerformanceStorage> performanceStorage;
  std::unique_ptr<Performance::PerformanceRepositoryImpl> performanceRepository;
  // The hub of the scene: it owns the audio engine that the fx manager and the ad silencing point
  // into, and it also serves as the record manager.
  std::unique_ptr<Sample::SampleManagerImpl> sampleManager;
  std::unique_ptr<GorrinScripts::Fx::FxManagerImpl> fxManager;
  std::unique_ptr<Pad::FreePadUsageManagerImpl::FreePadUsageEvent> freePadUsage;
  std::unique_ptr<Performance::PerformancePlayer> performancePlayer;
  std::unique_ptr<Ads::AdsAudioRendering> adsSound;
  std::unique_ptr<Ads::HouseAdCampaigns> houseAds;
  std::unique_ptr<Ads::Depreciated::BannerBridgeToAdsManager> bannerBridge;
  std::unique_ptr<Ads::Depreciated::InterstitialBridgeToAdsManager> interstitialBridge;
  std::unique_ptr<Ads::Depreciated::RewardedBridgeToAdsManager> rewardedBridge;
  std::unique_ptr<GorrinScripts::Lessons::LessonRepositoryImpl> lessonRepository;
  std::unique_ptr<GorrinScripts::Lessons::LessonTimerImpl> lessonTimer;
  std::unique_ptr<GorrinScripts::Lessons::LessonPerformerManagerImpl> lessonPerformer;
  std::unique_ptr<GorrinScripts::Score::LessonScoreManagerImpl> lessonScore;
  std::unique_ptr<QuitDialog::QuitDialogManagerImpl> quitDialog;
  std::unique_ptr<Common::CountdownPresenter> countdownPresenter;
  // Stands above the manager it creates, so it is freed after it.
  std::unique_ptr<RecentlyUsed::RecentlyUsedModule> recentlyUsedModule;
  std::unique_ptr<RecentlyUsed::RecentlyUsedSamplePackManager> recentlyUsed;
  std::unique_ptr<MainSceneLauncher> launcher;
  std::unique_ptr<DynamicScreen::DynamicScreenLoaderWrapper> dynamicScreenLoader;
  // Last member, so first destroyed: its callbacks hold a raw pointer to the sample manager, which
  // must still exist while they are registered.
  host::Subscription saveOnQuit;
};

// Defined here because the header only declares Services, and the unique_ptr that owns it needs
// the complete type to delete it.
PadSceneGraph::PadSceneGraph() = default;
PadSceneGraph::~PadSceneGraph() = default;

// Asks whether a host runs before reading the slot, since the slot is reached through the current
// host. The short circuit lets callers ask at any time, even with no host.
bool PadSceneGraph::Exists() { return host::Host::Running() && Instance() != nullptr; }

PadSceneGraph& PadSceneGraph::Get() {
  if (!Exists())
    throw host::InvalidOperation(
        "Pad Scene graph not instanciated. The pad scene graph behaviour must be attached to the PadScene.");
  return *Instance();
}

// A second graph removes itself without building anything. Its _registered stays false, so its
// OnDestroy neither frees the scene's other roots nor clears the first graph's slot.
void PadSceneGraph::OnCreate() {
  if (Exists()) {
    GetNode().DestroyComponent(*this);
    return;
  }
  // The slot is filled before Init because onServicesBuilt runs inside Init and what it builds may
  // call the static getters. During Init a getter for a service not built yet returns null.
  Instance() = this;
  _registered = true;
  Init();
}

// Runs in three stages: check the scene's objects, build the services in dependency order, then
// let onServicesBuilt create what shows them. Constructors receive raw pointers taken with get(),
// so moving a line above the one that builds its argument would hand over a null without a compile
// error.
void PadSceneGraph::Init() {
  // The host's event system is process-wide: there is no scene object to check for it.
  Require(InternalGlobalInputManager, "A InternalGlobalInputManager must be provided to the application graph");
  Require(InternalPreviewManager, "A Preview Manager must be provided to pad scene graph");
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(placeHolderManagerBehaviour,
                                                       "A placeHolderManager should be provided");
  Require(InternalAnalyticsManager, "An analytics manager must be provided to pad scene graph");
  Require(InternalAsyncJobExecutorBehaviour, "An async job executor must be provided to pad scene graph.");
  Require(InternalTutorialDisplayer, "A Tutorial Displayer must ne provided");
  Require(InternalScreenManagerBehavior, "A ScreenManagerBehavior must be provided to the pad scene graph");
  // Allocated after the first checks: when one of those throws, _services is still null and the
  // getters return null. A later failure leaves it partly filled.
  auto& s = *(_services = std::make_unique<Services>());
  // The server-driven screens wait on the application's own loading screen.
  s.dynamicScreenLoader = std::make_unique<DynamicScreen::DynamicScreenLoaderWrapper>(InternalScreenManagerBehavior);
  auto* dynamicScreens = ApplicationGraph::GetDynamicScreenKitFacade();
  Require(dynamicScreens, "A dynamic screen (onboarding) scene manager must be provided to the ApplicationGraph.");
  // The kit keeps a raw pointer to this loader, which is why OnDestroy replaces it with null
  // before the services are freed.
  dynamicScreens->OverrideKitLoader(s.dynamicScreenLoader.get());
  Require(InternalLoadingScreen, "A loading screen must be provided to the pad scene graph");
  Require(InternalToastManagerManager, "A toast manager must be provided to the pad scene graph");
  Require(countdownBehaviour, "A countdownBehaviour must be provided to the pad scene graph");

  auto* events = ApplicationGraph::GetEventManager();
  auto* amplitude = ApplicationGraph::GetAmplitudeManager();
  auto* devices = ApplicationGraph::GetDeviceManager();
  s.deckManager = std::make_unique<Deck::DeckManagerImpl>();
  s.lastUsed = std::make_unique<Sample::LastUsedSamplePackStorageImpl>();
  s.played = std::make_unique<Sample::SamplePacksIdsPlayedStoreImpl>();
  auto packs = ApplicationGraph::GetSamplePackRepository()->GetAllSamplePack();
  s.featureDiscovery = std::make_unique<FeatureDiscovery::FeatureDiscoveryManagerPersistent>(
      std::make_shared<FeatureDiscovery::FeatureDiscoveryStorageFile>());
  s.performanceStorage = std::make_unique<Performance::FilePerformanceStorage>(devices);
  s.performanceRepository =
      std::make_unique<Performance::PerformanceRepositoryImpl>(s.performanceStorage.get(), devices->GetDeviceTarget());
  // Built after the two pack stores and the performance repository, whose pointers it takes, and
  // before the fx manager, pad usage, ads and recently used packs, which take its own.
  s.sampleManager = std::make_unique<Sample::SampleManagerImpl>(
      packs, s.lastUsed.get(), s.played.get(), s.performanceRepository.get(), InternalAsyncJobExecutorBehaviour, events,
      ApplicationGraph::GetQUVDistantSamplePackManager(), amplitude);
  s.fxManager = std::make_unique<GorrinScripts::Fx::FxManagerImpl>(&s.sampleManager->GetAudioEngineRef());
  s.freePadUsage = std::make_unique<Pad::FreePadUsageManagerImpl::FreePadUsageEvent>(s.sampleManager.get(), events,
                                                                                     amplitude, false);
  s.countdownPresenter =
      std::make_unique<Common::CountdownPresenter>(InternalAsyncJobExecutorBehaviour, countdownBehaviour);
  // Closes a two-way link: the presenter was given the behaviour, and the behaviour, made earlier
  // by the scene, now gets the presenter. The behaviour does not own it.
  countdownBehaviour->presenter = s.countdownPresenter.get();
  s.performancePlayer = CreatePerformancePlayer();
  // Has to stay between the sample manager, whose engine it silences, and the lesson performer
  // below, which takes the interstitial bridge made in it.
  InitializeAdsManagers();
  s.lessonRepository =
      std::make_unique<GorrinScripts::Lessons::LessonRepositoryImpl>(ApplicationGraph::GetCatalogConfigManager());
  // The lesson clock runs on the application's executor, so that it survives what the pad scene cancels.
  s.lessonTimer =
      std::make_unique<GorrinScripts::Lessons::LessonTimerImpl>(ApplicationGraph::GetAsyncJobExecutorBehaviour());
  s.lessonPerformer = std::make_unique<GorrinScripts::Lessons::LessonPerformerManagerImpl>(
      s.lessonTimer.get(), events, InternalScreenManagerBehavior, s.interstitialBridge.get(), amplitude);
  s.lessonScore = std::make_unique<GorrinScripts::Score::LessonScoreManagerImpl>(
      std::make_unique<GorrinScripts::Score::LessonScoreStorageFile>("v1"));
  // The displayer was made with the scene, before this service existed, so the pointer is set on
  // it afterwards instead of passed to its constructor.
  InternalTutorialDisplayer->_featureDiscoveryManager = s.featureDiscovery.get();
  s.quitDialog = std::make_unique<QuitDialog::QuitDialogManagerImpl>(InternalGlobalInputManager,
                                                                     ApplicationGraph::GetLocalizationManager());
  s.recentlyUsedModule = std::make_unique<RecentlyUsed::RecentlyUsedModule>(s.sampleManager.get());
  s.recentlyUsed = s.recentlyUsedModule->CreateRecentlyUsedSamplePackManager();
  s.launcher = std::make_unique<MainSceneLauncher>(events, InternalScreenManagerBehavior, amplitude,
                                                   s.featureDiscovery.get(), ApplicationGraph::GetAdsManager(),
                                                   ApplicationGraph::GetDynamicScreenHelper());

  // A take being captured or encoded when the application quits is saved first.
  Sample::RecordManager* recorder = s.sampleManager.get();
  // The first callback starts the save, the second tells whether one is still under way. The
  // second compares with None rather than Recording, so it stays true after the stop for as long
  // as the state shows the take being encoded.
  s.saveOnQuit = QuitDialog::QuitGate::AddSaver(
      {"the recording",
       [recorder] {
         // In any other state there is no capture to stop: either there is no take or it is
         // already past its stop.
         if (recorder->RecordingState() != QUVAudio::RecordState::Recording) return;
         float duration = recorder->StopRecording();
         // A negative duration counts as no take and nothing is encoded. A stop that returns 12.5
         // goes on to EncodeRecording with 12.5, and 0 goes on too.
         if (duration < 0) return;
         recorder->EncodeRecording(
             [](const std::optional<Performance::Performance>& saved) {
               if (saved)
                 host::log::Info("Saved the recording {} before quitting", saved->Id);
               else
                 host::log::Error("The recording under way could not be saved");
             },
             duration);
       },
       [recorder] { return recorder->RecordingState() != QUVAudio::RecordState::None; }});

  // A take that a kill or a power cut ended before its stop is saved now, as its stop would have saved it.
  s.sampleManager->RecoverLeftoverRecording([](const std::optional<Performance::Performance>& saved) {
    if (saved)
      host::log::Info("Recovered the take {} an earlier run left unsaved", saved->Id);
    else
      host::log::Error("The take an earlier run left unsaved could not be recovered");
  });

  // Called before the flag is set, so that LaunchScene, which waits for it, cannot ask for a first
  // screen before the screens are built. Code in the callback therefore still sees
  // GraphInitialized() return false.
  if (onServicesBuilt) onServicesBuilt(*this);
  _graphInit = true;
}

// Reads the application graph alone, not _services, so it does not depend on how far Init has
// come. Each call makes a new player that the caller owns.
std::unique_ptr<Performance::PerformancePlayer> PadSceneGraph::CreatePerformancePlayer() const {
  return std::make_unique<Performance::PerformancePlayerImpl>(ApplicationGraph::GetPerformanceSoundPlayer(),
                                                              ApplicationGraph::GetDeviceManager(),
                                                              ApplicationGraph::GetEventManager());
}

// A fullscreen ad silences the engine until it closes; the bridges hand the screens their ad requests.
void PadSceneGraph::InitializeAdsManagers() {
  // Needs _services with its sample manager already built, as both are dereferenced without a
  // check.
  auto& s = *_services;
  auto* adsManager = ApplicationGraph::GetAdsManager();
  auto* engine = &s.sampleManager->GetAudioEngineRef();
  // The callback keeps a raw pointer to the engine inside the sample manager, so this object must
  // be freed before that manager.
  s.adsSound = std::make_unique<Ads::AdsAudioRendering>(
      adsManager, [engine](bool audioRendering) { engine->SetAudioRendering(audioRendering); });
  auto* amplitude = ApplicationGraph::GetAmplitudeManager();
  s.bannerBridge = std::make_unique<Ads::Depreciated::BannerBridgeToAdsManager>(adsManager);
  s.interstitialBridge = std::make_unique<Ads::Depreciated::InterstitialBridgeToAdsManager>(adsManager, amplitude);
  s.rewardedBridge = std::make_unique<Ads::Depreciated::RewardedBridgeToAdsManager>(adsManager, amplitude);
  // A house ad's button opens its pack as a tap on the pack's cover in the catalogue does.
  auto* packs = s.sampleManager.get();
  // The catalogue tab is looked up at the click, not captured here, because the screens are built
  // later, by onServicesBuilt. The search goes through the scene's roots and stops at the first
  // one that yields the view; a node of that name without the component leaves view null and the
  // search goes on.
  s.houseAds = std::make_unique<Ads::HouseAdCampaigns>(
      packs, ApplicationGraph::GetDistantTextureDisplayer(), [this, packs](const std::string& packId) {
        auto pack = packs->GetSamplePack(packId);
        Catalogue::CatalogueTabView* view = nullptr;
        if (host::Scene* scene = GetNode().GetScene())
          for (size_t i = 0; i < scene->RootCount() && !view; ++i)
            if (host::Node* tab = scene->Root(i).FindDeep("CatalogueTabView"))
              view = tab->GetComponent<Catalogue::CatalogueTabView>();
        // An unknown pack, a missing tab or a tab without a presenter ends in a warning, and
        // nothing opens.
        if (!pack || !view || !view->Presenter()) return host::log::Warn("House ads: cannot open {}", packId);
        view->Presenter()->OnSamplePackClicked(pack);
      });
  s.houseAds->Start();
}

// The flag keeps out a graph whose Init did not finish, for which the services may be missing.
void PadSceneGraph::OnStart() {
  if (_graphInit) SetStartSamplePack();
}

// Prefers the last used pack and falls back on the default one. With ids A and B in the catalogue
// and A the default, a last used B starts if its samples are downloaded; a B not downloaded, or a
// C no longer listed, gives A.
void PadSceneGraph::SetStartSamplePack() {
  auto& manager = *_services->sampleManager;
  std::string lastUsed = _services->lastUsed->ReadLastUsedSamplePackId();
  auto start = manager.GetDefaultSamplePack();
  auto* repository = ApplicationGraph::GetSamplePackRepository();
  auto ids = repository->GetAllSamplePackIds();
  // The id comes from storage and may name a pack the catalogue no longer has, so it is looked for
  // in the list before the repository is asked for the pack.
  auto pack = std::ranges::find(ids, lastUsed) != ids.end() ? repository->GetSamplePackForId(lastUsed) : nullptr;
  if (pack && manager.GetSamplePackDownloadStatus(pack) == Sample::SamplePackDownloadStatus::Downloaded) start = pack;
  if (!start) {
    host::log::Error("No pack to start with: the catalogue lacks its default pack");
    return;
  }
  // In practice this concerns the default pack, since the last used one was accepted above on this
  // same condition.
  if (manager.GetSamplePackDownloadStatus(start) != Sample::SamplePackDownloadStatus::Downloaded) {
    // A cache that took no archive (read-only, full) leaves nothing to play: the user is told, and a pack
    // chosen in the catalogue is fetched again.
    host::log::Error("No pack to start with: the samples of {} are not stored", start->Id());
    // Said when the pads show, which on a first start is only after the onboarding.
    _services->noPackNotice = InternalScreenManagerBehavior->OnScreenVisibilityChanged().Subscribe(
        [this](const Screen::ScreenVisibilityData& data) {
          // Other screens, and other visibility changes of the pads, leave the subscription in
          // place to wait for the first time the pads are shown.
          if (data.screen != Common::ScreenNavigationEnum::FreePad ||
              data.visibility != Screen::ScreenBehaviour::Visibility::Shown)
            return;
          // The user may have chosen a pack before the pads show; a current pack then makes the
          // message pointless.
          if (!_services->sampleManager->GetCurrentSamplePackId() && InternalToastManagerManager)
            InternalToastManagerManager->ShowToast(Catalogue::Texts::DownloadFailed);
          // Ends the subscription whether or not the toast was shown, so the notice comes at most
          // once. It stays the last statement because it drops the subscription this callback
          // belongs to.
          _services->noPackNotice.Reset();
        });
    return;
  }
  // Reports the launch screen as the place the choice came from, as no user action made it.
  manager.SetCurrentSamplePackId(start->Id(), Common::ScreenNavigationEnum::LaunchScreen, {});
}

// Can be started before the services exist: _services is not touched until the first wait has seen
// _graphInit. The waits read this component through the captured pointer, so it must outlive the
// routine.
host::Routine PadSceneGraph::LaunchScene() {
  auto& scenes = host::SceneManager::Get();
  if (auto* scene = GetNode().GetScene()) scenes.SetActiveScene(*scene);
  co_await host::Until([this] { return _graphInit; });
  _services->launcher->LaunchScene();
  co_await host::Until([this] { return _services->launcher->firstScreenDisplayed(); });
}

void PadSceneGraph::OnUpdate() {
  if (_graphInit) _services->sampleManager->Update();
}

// Tests the pointers instead of _graphInit, so a focus change reaches the sample manager as soon
// as it exists, even if the rest of Init has not completed.
void PadSceneGraph::OnFocus(bool focused) {
  if (_services && _services->sampleManager) _services->sampleManager->ApplicationActiveStatusChange(focused);
}

// Other roots go first, while the getters still answer, then the quit dialog and the kit's loader
// are detached, and the slot is cleared last. The services themselves are freed later, with the
// component, so their destructors run when Get() already throws. Roots are freed here only if this
// graph registered and its node is itself a root.
void PadSceneGraph::OnDestroy() {
  // Every other root of the scene (the pad screen, the screens made from templates, the overlays) was built
  // from these services and the records beside them, so it goes first, whatever order the scene frees in.
  if (_registered && !GetNode().Parent())
    if (host::Scene* scene = GetNode().GetScene()) scene->FreeRootsExcept(GetNode());
  if (_services && _services->quitDialog) _services->quitDialog->Destroy();
  // The kit's slot outlives the scene: it must not keep the loader that goes with it.
  if (_services && _services->dynamicScreenLoader)
    QUV::Kit::DynamicScreens::DynamicScreenKitCore::Instance().OverrideKitLoader(nullptr);
  // Compares with this before clearing, so a graph empties the slot only while it is the one in
  // it.
  if (_registered && Instance() == this) Instance() = nullptr;
}

// Each getter throws through Get() when no graph is registered, but returns null when the graph
// has no services yet. The pointer stays owned by the graph or the scene. The attribute on s is
// for getters that return a scene object and read graph instead. The conversion to the interface
// type needs the full class, hence the definitions here.
#define RONDIX_PAD_GETTER(Type, Name, expression) \
  Type* PadSceneGraph::Name() {                   \
    auto& graph = Get();                          \
    if (!graph._services) return nullptr;         \
    [[maybe_unused]] auto& s = *graph._services;  \
    return expression;                            \
  }

// The sample manager and record manager getters below return one object through two interfaces, so
// what is done through one shows in the other.
RONDIX_PAD_GETTER(Deck::DeckManager, GetDeckManager, s.deckManager.get())
RONDIX_PAD_GETTER(Pad::FreePadUsageManager, GetFreePadUsageManager, s.freePadUsage.get())
RONDIX_PAD_GETTER(Sample::SampleManager, GetSampleManager, s.sampleManager.get())
RONDIX_PAD_GETTER(Sample::RecordManager, GetRecordManager, s.sampleManager.get())
RONDIX_PAD_GETTER(FeatureDiscovery::FeatureDiscoveryManager, GetFeatureDiscoveryManager, s.featureDiscovery.get())
RONDIX_PAD_GETTER(QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour, GetAsyncJobExecutor,
                  graph.InternalAsyncJobExecutorBehaviour)
RONDIX_PAD_GETTER(Toasts::ToastManager, GetToastManager, graph.InternalToastManagerManager)
RONDIX_PAD_GETTER(Audio::Preview::PreviewManager, GetPreviewManager, graph.InternalPreviewManager)
RONDIX_PAD_GETTER(Common::CountdownPresenter, GetCountdownPresenter, s.countdownPresenter.get())
RONDIX_PAD_GETTER(Tutorial::TutorialDisplayer, GetTutorialDisplayer, graph.InternalTutorialDisplayer)
RONDIX_PAD_GETTER(QUV::Kit::UiKit::DistantTexture::IPlaceHolderManager, GetPlaceHolderManager,
                  graph.placeHolderManagerBehaviour)
RONDIX_PAD_GETTER(Screen::ScreenManager, GetScreenManager, graph.InternalScreenManagerBehavior)
RONDIX_PAD_GETTER(RecentlyUsed::RecentlyUsedSamplePackManager, GetRecentlyUsedSamplePackManager, s.recentlyUsed.get())
RONDIX_PAD_GETTER(GlobalInput::GlobalInputManager, GetGlobalInputManager, graph.InternalGlobalInputManager)
RONDIX_PAD_GETTER(Performance::PerformanceRepository, GetPerformanceRepository, s.performanceRepository.get())
RONDIX_PAD_GETTER(Performance::PerformancePlayer, GetPerformancePlayer, s.performancePlayer.get())
RONDIX_PAD_GETTER(GorrinScripts::Lessons::LessonPerformerManager, GetLessonPerformerManager, s.lessonPerformer.get())
RONDIX_PAD_GETTER(GorrinScripts::Lessons::LessonRepository, GetLessonRepository, s.lessonRepository.get())
RONDIX_PAD_GETTER(GorrinScripts::Lessons::LessonTimer, GetLessonTimer, s.lessonTimer.get())
RONDIX_PAD_GETTER(GorrinScripts::Score::LessonScoreManager, GetLessonScoreManager, s.lessonScore.get())
RONDIX_PAD_GETTER(GorrinScripts::Fx::FxManager, GetFxManager, s.fxManager.get())
RONDIX_PAD_GETTER(Ads::Depreciated::IBannerManager, GetBannerManager, s.bannerBridge.get())
RONDIX_PAD_GETTER(Ads::Depreciated::IInterstitialManager, GetInterstitialManager, s.interstitialBridge.get())
RONDIX_PAD_GETTER(Ads::Depreciated::IRewardManager, GetRewardManager, s.rewardedBridge.get())

#undef RONDIX_PAD_GETTER

}  // namespace TreskScripts::PadScene
