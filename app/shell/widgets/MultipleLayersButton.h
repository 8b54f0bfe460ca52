#pragma once
// A button drawn in several layers (a fill, an outline, an icon) that tints them all together: on each change
// between normal, pressed and disabled every collected graphic fades to that state's colour of the button's
// colour block, on unscaled time. Sits beside the host's button. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/ui/Tween.h"

#include <vector>

namespace host::ui {
class Graphic;
class Selectable;
}  // namespace host::ui

class MultipleLayersButton final : public host::Component {
 public:
  enum class State { Normal, Pressed, Disabled };
  State CurrentState() const { return _state; }

  // The graphics it tints: those on its node and on its active descendants when it was created.
  std::vector<host::ui::Graphic*> _sourceImages;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  State ReadState() const;
  void Transition(bool instant);

  host::ui::Selectable* _button = nullptr;
  State _state = State::Normal;
  std::vector<host::ui::TweenPtr> _fades;
};
