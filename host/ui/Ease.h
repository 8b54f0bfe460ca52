#pragma once
// Easing curves: progress 0..1 in, eased progress out (back and elastic overshoot). Any thread.
namespace host::ui {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InSine,
  OutSine,
  InOutSine,
  InCirc,
  OutCirc,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace host::ui
