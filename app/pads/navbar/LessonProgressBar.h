#pragma once
// The lesson's progress in the lesson bar: a slider from 0 at the start to 1 at the end. Main thread.
#include "host/scene/Component.h"

namespace host::ui {
class Slider;
}

namespace TreskScripts::Pad::ProgressBar {

class LessonProgressBar {
 public:
  virtual ~LessonProgressBar() = default;
  virtual void SetPlayProgress(float progress) = 0;
};

class LessonProgressBarBehaviour final : public host::Component, public LessonProgressBar {
 public:
  // Clamped to [0, 1]; a value that is not a number leaves the bar where it was.
  void SetPlayProgress(float progress) override;

  host::ui::Slider* slider = nullptr;  // set by the template
};

}  // namespace TreskScripts::Pad::ProgressBar
