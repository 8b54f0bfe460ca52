/*
 * Wraps the slider on its node and turns presses and releases into a pair of events. The _sliding
 * flag changes before the event is raised, so a listener that reads IsSliding sees the new state.
 */
#include "app/shell/widgets/InteractableSlider.h"

#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/ui/Slider.h"

namespace TreskScripts::Common {

void InteractableSlider::OnCreate() { _slider = GetNode().GetComponent<host::ui::Slider>(); }

host::ui::Slider& InteractableSlider::GetSlider() const {
  // The lookup serves calls made before OnCreate has filled _slider; its result is not kept.
  host::ui::Slider* slider = _slider ? _slider : GetNode().GetComponent<host::ui::Slider>();
  if (!slider) throw host::InvalidOperation("InteractableSlider needs a slider on " + GetNode().Name());
  return *slider;
}

float InteractableSlider::value() const { return GetSlider().value(); }
void InteractableSlider::SetValueWithoutNotify(float v) const { GetSlider().SetValueWithoutNotify(v); }
void InteractableSlider::SetInteractable(bool on) const { GetSlider().SetInteractable(on); }

void InteractableSlider::OnPointerDown(host::ui::PointerEvent&) {
  if (!GetSlider().IsInteractable()) return;
  _sliding = true;
  _slideStart.Raise();
}

void InteractableSlider::OnPointerUp(host::ui::PointerEvent&) {
  // A press refused on a disabled slider thus raises no end event if the slider is still disabled
  // at the release.
  if (!GetSlider().IsInteractable() && !_sliding) return;
  _sliding = false;
  _slideEnd.Raise();
}

}  // namespace TreskScripts::Common
