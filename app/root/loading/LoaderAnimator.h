#pragma once
// The launch loader: a ring that fills while a cursor turns once around it. The ring eases towards the share
// of start-up steps done and never moves back; once it is full, the rest of the turn plays at normal speed and
// then OnAnimationFinished is raised, once. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

namespace host {
class RectTransform;
}
namespace host::ui {
class Image;
}

namespace GorrinScripts::Launch {

class LoaderAnimator final : public host::Component {
 public:
  static constexpr double SequenceSeconds = 1.0;

  host::Event<>& OnAnimationFinished() { return _onAnimationFinished; }
  void SetLoadValue(float value) { _targetValue = value; }
  bool Finished() const { return _finished; }

  // Set by the template.
  host::RectTransform* rotating = nullptr;
  host::ui::Image* ring = nullptr;
  host::Node* mask = nullptr;
  host::Node* cursor = nullptr;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Place(double sequenceTime);
  void OnFinish();

  host::Event<> _onAnimationFinished;
  float _targetValue = 0;
  float _currentValue = 0;
  double _sequenceTime = 0;
  bool _playingOnClock = false;
  bool _finished = false;
};

}  // namespace GorrinScripts::Launch
