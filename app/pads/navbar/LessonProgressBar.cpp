/*
 * Moves the slider; NaN is tested first because std::clamp would hand it on unchanged.
 */
#include "app/pads/navbar/LessonProgressBar.h"

#include "host/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace TreskScripts::Pad::ProgressBar {

void LessonProgressBarBehaviour::SetPlayProgress(float progress) {
  if (!slider || std::isnan(progress)) return;
  slider->SetValue(std::clamp(progress, 0.f, 1.f));
}

}  // namespace TreskScripts::Pad::ProgressBar
