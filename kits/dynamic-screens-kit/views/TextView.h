#pragma once
// A configured text with its font, size, alignment, colour, capitalisation and an optional one-line
// underline. Main thread.
#include "kits/dynamic-screens-kit/views/UiElement.h"

namespace host::ui {
class Text;
}

namespace QUV::Kit::DynamicScreens {

class TextView final : public UiElement {
 public:
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void UpdateText();
  bool Underlined() const { return _underlined; }
  host::ui::Text* Label() const { return _label; }
  // The template's parts; made on the element's node when the template has none.
  void SetTemplate(host::ui::Text* label, host::ui::Image* underline);

 protected:
  void OnEnable() override;

 private:
  static host::Routine WaitForManager(std::shared_ptr<const bool> alive, TextView* view);
  static host::Routine UnderlineRoutine(std::shared_ptr<const bool> alive, TextView* view);
  void DrawUnderline();

  host::ui::Text* _label = nullptr;
  host::ui::Image* _underline = nullptr;
  std::string _baseText;
  std::optional<std::string> _capitalization;
  std::optional<bool> _shouldUnderline;
  bool _underlined = false;
  bool _waiting = false;
};

}  // namespace QUV::Kit::DynamicScreens
