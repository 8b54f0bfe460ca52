#pragma once
// The user-name or password field of the sign-in and registration pages; the configured text is its
// placeholder. Main thread.
#include "kits/dynamic-screens-kit/views/UiElement.h"

namespace host::ui {
class InputField;
class Text;
}  // namespace host::ui

namespace QUV::Kit::DynamicScreens {

class TextFieldView final : public UiElement {
 public:
  enum class Style { PlainText, Password };
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void UpdateText();
  std::string Value() const;
  Style fieldStyle = Style::PlainText;
  host::ui::Text* textComponent = nullptr;
  host::ui::Text* placeholderComponent = nullptr;

 private:
  host::ui::InputField* _inputField = nullptr;
  std::string _baseText;
  std::optional<std::string> _capitalization;
};

}  // namespace QUV::Kit::DynamicScreens
