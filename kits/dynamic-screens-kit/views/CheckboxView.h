#pragma once
// The consent box whose value the registration and sign-in actions send. Its picture comes from the
// configured asset; ticked, it also shows a check mark of its own so the state is plain at a glance. Main
// thread.
#include "kits/dynamic-screens-kit/views/UiElement.h"

namespace host::ui {
class Toggle;
}

namespace QUV::Kit::DynamicScreens {

class CheckboxView final : public UiElement {
 public:
  enum class Type { gdpr };
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  bool GetValue() const;
  void OnValueChanged(bool newValue);
  Type type = Type::gdpr;

 private:
  void ShowState(bool on);

  host::ui::Toggle* _toggle = nullptr;
  host::ui::Image* _mark = nullptr;
  Sprite _spriteOn;
  Sprite _spriteOff;
  host::Subscription _changed;
};

}  // namespace QUV::Kit::DynamicScreens
