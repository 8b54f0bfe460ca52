/*
 * Drives the launch as a chain of routines: WaitForGraph creates the presenter,
 * StartAppLoadingRoutine starts the steps and waits for them, and LoadingPadSceneJob brings in the
 * pad scene and drops this one. Two separate records track progress. The step counters only move
 * the loader, whereas the shared StepFlags decide when the chain may go on, so a new step that
 * must be waited for needs both a counter and a flag.
 */
#include "app/root/loading/AppLoadingScreen.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/dynamic-screens/GlobalOffer/IAccountManager.h"
#include "app/root/graph/PadSceneGraph.h"
#include "app/root/loading/LoaderAnimator.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/core/AppIdentity.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace GorrinScripts::Launch {

using QUV::Kit::BaseKit::Utils::Precondition;
using TreskScripts::ApplicationPackage::ApplicationGraph;

void AppLoadingScreen::OnCreate() {
  Precondition::CheckNotNull("AppLoadingScreen", canvasScaler, loaderAnimator);
  // Checked apart from the pointers because it is an optional value; CreatePresenter dereferences
  // it without another test.
  if (!localContentAsset) throw QUV::Kit::BaseKit::Utils::PreconditionError("Object is null");
  if (GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3)
    canvasScaler->SetReferenceResolution(TreskScripts::Utils::TabletUtils::CanvasResolutionReference);
}

QUV::Kit::BaseKit::ScreenRatio AppLoadingScreen::GetScreenRatio() {
  const auto& screen = host::Host::Current().Screen();
  return QUV::Kit::BaseKit::Devices::ScreenRatioOf(screen.width, screen.height);
}

void AppLoadingScreen::OnStart() { StartRoutine(WaitForGraph(this), "AppLoadingScreen"); }

// Pushes the share done so far, for example 2 of 6 steps as 0.33. The lower bound of 1 keeps the
// division valid when no step has been added.
void AppLoadingScreen::CompleteLoadingStep() {
  ++_currentStep;
  loaderAnimator->SetLoadValue(static_cast<float>(_currentStep) / static_cast<float>(std::max(1, _nbLoadingStep)));
}

// Call only once the graph is initialised, as WaitForGraph does, because the presenter's
// constructor rejects null services.
AppLoadingServices AppLoadingServices::FromApplicationGraph() {
  AppLoadingServices services;
  services.remoteConfigResolver = ApplicationGraph::GetRemoteConfigResolver();
  services.configEventInterceptor = ApplicationGraph::GetEventInterceptorApp();
  services.asyncJobExecutor = ApplicationGraph::GetAsyncJobExecutorBehaviour();
  services.dynamicScreenHelper = ApplicationGraph::GetDynamicScreenHelper();
  services.catalogueConfigManager = ApplicationGraph::GetCatalogConfigManager();
  services.samplePackRepository = ApplicationGraph::GetSamplePackRepository();
  services.categoryManager = ApplicationGraph::GetCategoryManager();
  services.distantSamplePackContentManager = ApplicationGraph::GetQUVDistantSamplePackManager();
  services.deviceManager = ApplicationGraph::GetDeviceManager();
  services.abTestResolver = ApplicationGraph::GetAbTestResolver();
  services.eventManager = ApplicationGraph::GetEventManager();
  services.amplitudeSender = ApplicationGraph::GetAmplitudeManager();
  services.adsManager = ApplicationGraph::GetAdsManager();
  return services;
}

void AppLoadingScreen::CreatePresenter() {
  _presenter = std::make_unique<AppLoadingPresenter>(AppLoadingServices::FromApplicationGraph(), *localContentAsset,
                                                     host::AppIdentity::Current().version);
}

// The presenter has to exist before the step routine starts, since that routine takes its raw
// pointer. The subscription sets the flag LoadingPadSceneJob waits on, then releases itself, as
// one finish is enough.
host::Routine AppLoadingScreen::WaitForGraph(AppLoadingScreen* self) {
  co_await host::Until([] { return ApplicationGraph::Initialized(); });
  self->CreatePresenter();
  self->StartRoutine(StartAppLoadingRoutine(self), "StartAppLoadingRoutine");
  self->_animationFinished = self->loaderAnimator->OnAnimationFinished().Subscribe([self] {
    self->_isLoaderAnimationFinished = true;
    self->_animationFinished.Reset();
  });
}

host::Routine AppLoadingScreen::StartAppLoadingRoutine(AppLoadingScreen* self) {
  // The flags outlive this screen's routine: a step may report after the launch scene has gone.
  std::shared_ptr<StepFlags> flags = self->_flags;
  // Lets a late report skip the loader once the screen is gone.
  host::Ref<AppLoadingScreen> alive(self);
  auto complete = [alive] {
    if (alive) alive->CompleteLoadingStep();
  };
  AppLoadingPresenter* presenter = self->_presenter.get();

  self->AddLoadingStep();  // the pad scene, completed once it is loaded
  presenter->LoadLocalContent();

  // Two steps, the catalogue and the default pack, are counted up front although the second starts
  // only when the first reports. The loader's total thus includes the pack from the start.
  self->AddLoadingStep();
  self->AddLoadingStep();
  presenter->ResolveRemoteConfig([flags, complete, presenter] {
    complete();
    flags->remoteConfigResolved = true;
    presenter->LoadDefaultSamplePackIfNeeded([flags, complete](bool) {
      complete();
      flags->loadDefaultSamplePack = true;
    });
  });

  self->AddLoadingStep();
  presenter->InitializeAdsManager([flags, complete] {
    complete();
    flags->adsManagerInitializationCompleted = true;
  });

  self->AddLoadingStep();
  // May run before ResolveAbTest returns, when onboarding is not due; the step is already counted
  // by then.
  presenter->ResolveAbTest([flags, complete] {
    complete();
    flags->abTestStepComplete = true;
  });

  // The account step: the server-driven screens start only once the account service is ready.
  self->AddLoadingStep();
  // Suspends this routine alone, so the steps started above go on reporting meanwhile.
  co_await ApplicationGraph::GetDsAccountManager()->Initialize();

  // The dynamic screen step is added before the account step is completed, so the value pushed
  // already counts it. With four other steps done, the loader gets 5 of 7 and not 5 of 6.
  self->AddLoadingStep();
  self->CompleteLoadingStep();
  presenter->InitializeDynamicScreen([flags, complete] {
    complete();
    flags->dynamicScreenComplete = true;
  });

  // Covers the five callback steps. The account step was awaited directly, and the pad scene's
  // step is still open. Waiting here also means the catalogue and pack steps have ended before the
  // pad scene loads.
  co_await host::Until([flags] { return flags->All(); });
  // Has to follow the A/B step and precede the open-app event sent in LoadingPadSceneJob.
  presenter->ManageAmplitudeInitialization();
  co_await LoadingPadSceneJob(self);
}

host::Routine AppLoadingScreen::LoadingPadSceneJob(AppLoadingScreen* self) {
  auto& scenes = host::SceneManager::Get();
  auto operation = scenes.LoadAdditive(PadSceneName);
  co_await host::Until([operation] { return operation->isDone; });
  // Closes the step added first in StartAppLoadingRoutine. With the other six done this pushes 7
  // of 7, or 1, to the loader.
  self->CompleteLoadingStep();
  // The full value alone is not enough: the loader's animation reports its end separately, and the
  // start events and first screen wait for it.
  co_await host::Until([self] { return self->_isLoaderAnimationFinished; });
  ApplicationGraph::GetEventManager()->SendApplicationStartEvent();
  ApplicationGraph::GetAmplitudeManager()->SendOpenAppEvent();
  co_await TreskScripts::PadScene::PadSceneGraph::Get().LaunchScene();
  self->_padSceneLaunched = true;
  // The launch scene stays for two more frames after the pad scene's launch has finished.
  co_await host::NextFrame();
  co_await host::NextFrame();
  host::log::Info("First screen shown; the launch scene goes");
  // Kept last because this screen belongs to the scene being unloaded; nothing after it may use
  // self.
  scenes.Unload(LaunchSceneName);
}

}  // namespace GorrinScripts::Launch
