#pragma once
// The launch scene's loading screen: waits for the application graph, runs the start-up steps side by side
// while the loader fills with the share done, loads the pad scene, sends the start events once the loader has
// finished, lets the pad scene choose the first screen and then unloads the launch scene. Runs once per
// process. Main thread.
#include "app/packs/catalogue/LocalContentAsset.h"
#include "app/root/loading/AppLoadingPresenter.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace host::ui {
class CanvasScaler;
}
namespace QUV::Kit::BaseKit {
enum class ScreenRatio;
}

namespace GorrinScripts::Launch {

class LoaderAnimator;

class AppLoadingScreen final : public host::Component {
 public:
  static constexpr const char* LaunchSceneName = "Launch";
  static constexpr const char* PadSceneName = "PadScene";

  void AddLoadingStep() { ++_nbLoadingStep; }
  void CompleteLoadingStep();
  void CreatePresenter();
  // The ratio class of the screen's pixel size.
  static QUV::Kit::BaseKit::ScreenRatio GetScreenRatio();

  // Set by the template.
  host::ui::CanvasScaler* canvasScaler = nullptr;
  std::optional<LocalContent::LocalContentAsset> localContentAsset;
  LoaderAnimator* loaderAnimator = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  struct StepFlags {
    bool remoteConfigResolved = false, loadDefaultSamplePack = false, adsManagerInitializationCompleted = false,
         abTestStepComplete = false, dynamicScreenComplete = false;
    bool All() const {
      return remoteConfigResolved && loadDefaultSamplePack && adsManagerInitializationCompleted && abTestStepComplete &&
             dynamicScreenComplete;
    }
  };

  static host::Routine WaitForGraph(AppLoadingScreen* self);
  static host::Routine StartAppLoadingRoutine(AppLoadingScreen* self);
  static host::Routine LoadingPadSceneJob(AppLoadingScreen* self);

  std::unique_ptr<AppLoadingPresenter> _presenter;
  std::shared_ptr<StepFlags> _flags = std::make_shared<StepFlags>();
  int _nbLoadingStep = 0;
  int _currentStep = 0;
  bool _isLoaderAnimationFinished = false;
  bool _padSceneLaunched = false;
  host::Subscription _animationFinished;
};

}  // namespace GorrinScripts::Launch
