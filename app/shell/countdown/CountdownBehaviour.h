#pragma once
// The countdown's overlay: a pulsing number, and over the listen button a copy of it inside a gauge that fills
// in three seconds; tapping the copy closes the countdown. Main thread.
#include "app/shell/countdown/CountdownPresenter.h"
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/Ref.h"

#include <optional>

namespace host::ui {
class CanvasGroup;
class Text;
class Slider;
class Image;
class Button;
}  // namespace host::ui

namespace TreskScripts::Common {

class CountdownBehaviour;

class CountdownCloneListenIconBehaviour final : public host::Component {
 public:
  static constexpr double GaugeSeconds = 3;

  // Copies the gauge, its background and the listen icon over the real icon and starts filling the gauge.
  void CloneIcon();
  // Stops a filling gauge and removes the copies; without one it does nothing.
  void CancelCountdown();
  bool GaugeRunning() const { return _gaugeRoutine.has_value(); }
  host::Node* ButtonCopy() const { return _listenIconCopy.Get(); }

  // Set by the template.
  host::Node* _circleBackground = nullptr;
  host::ui::Slider* _slider = nullptr;
  host::Node* _button = nullptr;
  host::Node* _iconListenSprite = nullptr;
  host::Node* _parent = nullptr;
  host::Node* _parentCountdown = nullptr;
  CountdownBehaviour* _countdownBehaviour = nullptr;

 private:
  static host::Routine Gauge(CountdownCloneListenIconBehaviour* self, double seconds);
  void HandleCountdownEnd();

  host::Ref<host::Node> _gaugeObjectCopy, _circleBackgroundCopy, _listenGaugeCopy, _listenIconCopy;
  host::ui::Slider* _gaugeCopy = nullptr;
  host::Subscription _copyClick;
  std::optional<host::RoutineId> _gaugeRoutine;
};

class CountdownBehaviour final : public host::Component, public CountdownContract::View {
 public:
  static constexpr double PulseSeconds = 0.5;
  static constexpr double PulseHoldSeconds = 0.45;
  static constexpr float PulseScale = 1.5f;
  static constexpr int PulseNumbers = 3;

  void DisplayUI(bool visible) override;
  void DisplayText(const std::string& text) override;

  // Set by the template and the pad scene's graph.
  host::ui::CanvasGroup* _canvasGroup = nullptr;
  host::ui::Text* _text = nullptr;
  CountdownCloneListenIconBehaviour* _countdownCloneListenIconBehaviour = nullptr;
  host::Node* _countdownScreen = nullptr;
  CountdownContract::Presenter* presenter = nullptr;
  float ScalingTime = 0;

 protected:
  void OnStart() override;

 private:
  static host::Routine Pulse(CountdownBehaviour* self, double time, int numbers);
  std::optional<host::RoutineId> _pulse;
};

}  // namespace TreskScripts::Common
