#pragma once
// The composition root of the pad scene, the scene that holds every screen. When the scene loads it checks its
// scene objects, builds the pad-scene services in a fixed order, selects the pack to start with and hands the
// services out; every frame it drives the sample manager. LaunchScene lets MainSceneLauncher choose the first
// screen. Only forward declarations here: PadSceneGraph.cpp is the one file that knows every service. Main
// thread.
#include "host/core/Routine.h"
#include "host/scene/Component.h"

#include <functional>
#include <memory>

namespace TreskScripts::Sample {
class SampleManager;
class SampleManagerImpl;
class RecordManager;
class LastUsedSamplePackStorage;
class SamplePacksIdsPlayedStorage;
}  // namespace TreskScripts::Sample
namespace TreskScripts::Screen {
class ScreenManager;
class ScreenManagerBehavior;
}  // namespace TreskScripts::Screen
namespace TreskScripts::Audio::Preview {
class PreviewManager;
class PreviewManagerBehaviour;
}  // namespace TreskScripts::Audio::Preview
namespace TreskScripts::Analytics {
class AnalyticsManager;
}
namespace TreskScripts::Toasts {
class ToastManager;
class ToastManagerBehavior;
}  // namespace TreskScripts::Toasts
namespace QUV::Kit::UiKit::DistantTexture {
class IPlaceHolderManager;
class PlaceHolderManagerBehaviour;
}  // namespace QUV::Kit::UiKit::DistantTexture
namespace TreskScripts::Tutorial {
class TutorialDisplayer;
class TutorialDisplayerBehaviour;
}  // namespace TreskScripts::Tutorial
namespace TreskScripts::Common {
class LoadingScreen;
class CountdownBehaviour;
class CountdownPresenter;
}  // namespace TreskScripts::Common
namespace GlobalInput {
class GlobalInputManager;
class GlobalInputManagerImpl;
}  // namespace GlobalInput
namespace QuitDialog {
class QuitDialogManager;
}
namespace TreskScripts::FeatureDiscovery {
class FeatureDiscoveryManager;
}
namespace TreskScripts::Performance {
class PerformanceRepository;
class PerformancePlayer;
}  // namespace TreskScripts::Performance
namespace TreskScripts::RecentlyUsed {
class RecentlyUsedSamplePackManager;
}
namespace GorrinScripts::Lessons {
class LessonPerformerManager;
class LessonRepository;
class LessonTimer;
}  // namespace GorrinScripts::Lessons
namespace GorrinScripts::Score {
class LessonScoreManager;
}
namespace GorrinScripts::Fx {
class FxManager;
}
namespace TreskScripts::Ads::Depreciated {
class IBannerManager;
class IInterstitialManager;
class IRewardManager;
}  // namespace TreskScripts::Ads::Depreciated
namespace TreskScripts::Deck {
class DeckManager;
}
namespace TreskScripts::Pad {
class FreePadUsageManager;
}
namespace QUV::Kit::BaseKit::Async {
class AsyncJobExecutorBehaviour;
}

namespace TreskScripts::PadScene {

class MainSceneLauncher;

class PadSceneGraph final : public host::Component {
 public:
  PadSceneGraph();
  ~PadSceneGraph() override;

  // The single instance; raises InvalidOperation when the pad scene is not loaded.
  static PadSceneGraph& Get();
  static bool Exists();

  static Deck::DeckManager* GetDeckManager();
  static Pad::FreePadUsageManager* GetFreePadUsageManager();
  static Sample::SampleManager* GetSampleManager();
  static Sample::RecordManager* GetRecordManager();
  static FeatureDiscovery::FeatureDiscoveryManager* GetFeatureDiscoveryManager();
  static QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* GetAsyncJobExecutor();
  static Toasts::ToastManager* GetToastManager();
  static Audio::Preview::PreviewManager* GetPreviewManager();
  static Screen::ScreenManager* GetScreenManager();
  static RecentlyUsed::RecentlyUsedSamplePackManager* GetRecentlyUsedSamplePackManager();
  static GlobalInput::GlobalInputManager* GetGlobalInputManager();
  static Performance::PerformanceRepository* GetPerformanceRepository();
  static Performance::PerformancePlayer* GetPerformancePlayer();
  static GorrinScripts::Lessons::LessonPerformerManager* GetLessonPerformerManager();
  static GorrinScripts::Lessons::LessonRepository* GetLessonRepository();
  static GorrinScripts::Lessons::LessonTimer* GetLessonTimer();
  static GorrinScripts::Score::LessonScoreManager* GetLessonScoreManager();
  static GorrinScripts::Fx::FxManager* GetFxManager();
  static Ads::Depreciated::IBannerManager* GetBannerManager();
  static Ads::Depreciated::IInterstitialManager* GetInterstitialManager();
  static Ads::Depreciated::IRewardManager* GetRewardManager();
  static Common::CountdownPresenter* GetCountdownPresenter();
  static Tutorial::TutorialDisplayer* GetTutorialDisplayer();
  static QUV::Kit::UiKit::DistantTexture::IPlaceHolderManager* GetPlaceHolderManager();

  // Runs on the loading screen: makes this scene the active one, waits for the services and lets the
  // launcher show the first screen; ends once it is displayed.
  host::Routine LaunchScene();
  void SetStartSamplePack();
  // The recordings player over the application's file player for recordings.
  std::unique_ptr<Performance::PerformancePlayer> CreatePerformancePlayer() const;
  // The ads bridges over the application's ads manager, and the engine silenced while a fullscreen ad shows.
  void InitializeAdsManagers();
  bool GraphInitialized() const { return _graphInit; }

  // The scene's objects; set by the scene before the component is created.
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* InternalAsyncJobExecutorBehaviour = nullptr;
  GlobalInput::GlobalInputManagerImpl* InternalGlobalInputManager = nullptr;
  Toasts::ToastManagerBehavior* InternalToastManagerManager = nullptr;
  Audio::Preview::PreviewManagerBehaviour* InternalPreviewManager = nullptr;
  Screen::ScreenManagerBehavior* InternalScreenManagerBehavior = nullptr;
  Common::LoadingScreen* InternalLoadingScreen = nullptr;
  Analytics::AnalyticsManager* InternalAnalyticsManager = nullptr;
  Tutorial::TutorialDisplayerBehaviour* InternalTutorialDisplayer = nullptr;
  Common::CountdownBehaviour* countdownBehaviour = nullptr;
  QUV::Kit::UiKit::DistantTexture::PlaceHolderManagerBehaviour* placeHolderManagerBehaviour = nullptr;
  // Called once the services are built, to build what shows them (the pad screen and its screens).
  std::function<void(PadSceneGraph&)> onServicesBuilt;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

 private:
  struct Services;
  void Init();

  std::unique_ptr<Services> _services;
  bool _graphInit = false;
  bool _registered = false;
};

}  // namespace TreskScripts::PadScene
