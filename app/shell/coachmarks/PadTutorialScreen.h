#pragma once
// The pad screen's tutorial overlay: a start-lesson group and an auto-play button. The pad screen hides it when
// it starts and nothing shows it again; its auto-play does nothing yet. Main thread.
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "host/scene/Component.h"

#include <memory>

namespace host {
class Node;
class RectTransform;
}  // namespace host

namespace TreskScripts::Tutorial {

class PadTutorialView {
 public:
  virtual ~PadTutorialView() = default;
  virtual void HideStartLessonButton() = 0;
};

class PadTutorialPresenter {
 public:
  PadTutorialPresenter(PadTutorialView* view, FeatureDiscovery::FeatureDiscoveryManager* featureDiscoveryManager)
      : _view(view), _featureDiscoveryManager(featureDiscoveryManager) {}
  void StartCurrentLessonInAutoMode() {}

 private:
  [[maybe_unused]] PadTutorialView* _view;
  [[maybe_unused]] FeatureDiscovery::FeatureDiscoveryManager* _featureDiscoveryManager;
};

class PadTutorialScreen final : public host::Component, public PadTutorialView {
 public:
  // Where the auto-play button moves on tablets, in the overlay's units.
  static constexpr float TabletAutoPlayX = -660, TabletAutoPlayY = 18;

  void HideStartLessonButton() override;
  void OnAutoModeClicked();
  PadTutorialPresenter* Presenter() const { return _padTutorialPresenter.get(); }

  // Set by the template and the pad scene.
  host::Node* _startLessonGroup = nullptr;
  host::RectTransform* _autoPlayTransform = nullptr;
  FeatureDiscovery::FeatureDiscoveryManager* featureDiscoveryManager = nullptr;

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<PadTutorialPresenter> _padTutorialPresenter;
};

}  // namespace TreskScripts::Tutorial
