#pragma once
// Sits beside a slider and reports when the finger lands on it and when it lets go, so that progress updates
// do not fight the finger and a seek waits for the release. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/ui/EventSystem.h"

namespace host::ui {
class Slider;
}

namespace TreskScripts::Common {

class InteractableSlider final : public host::Component,
                                 public host::ui::PointerDownHandler,
                                 public host::ui::PointerUpHandler {
 public:
  // The slider on the same node; raises InvalidOperation when there is none.
  host::ui::Slider& GetSlider() const;
  float value() const;
  void SetValueWithoutNotify(float v) const;
  void SetInteractable(bool on) const;

  host::Event<>& SlideStart() { return _slideStart; }
  host::Event<>& SlideEnd() { return _slideEnd; }
  bool IsSliding() const { return _sliding; }

  void OnPointerDown(host::ui::PointerEvent& e) override;
  // A slide that began while the slider could be moved still ends, even if it was disabled meanwhile.
  void OnPointerUp(host::ui::PointerEvent& e) override;

 protected:
  void OnCreate() override;

 private:
  host::ui::Slider* _slider = nullptr;
  host::Event<> _slideStart, _slideEnd;
  bool _sliding = false;
};

}  // namespace TreskScripts::Common
