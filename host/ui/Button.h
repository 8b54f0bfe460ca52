#pragma once
// A button: a click (press and release on it, without a drag in between) raises OnClick. A handler may
// destroy the button, or the whole screen it is on. Main thread.
#include "host/core/Event.h"
#include "host/ui/Selectable.h"

namespace host::ui {

class Button final : public Selectable, public PointerClickHandler {
 public:
  Event<>& OnClick() { return _onClick; }
  void OnPointerClick(PointerEvent& e) override;
  // As a tap would, for keyboards and tests.
  void Press();

 private:
  Event<> _onClick;
};

}  // namespace host::ui
