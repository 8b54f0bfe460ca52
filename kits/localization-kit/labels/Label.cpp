/*
 * Forwards label reads and writes to the interface's text component, and lets the factory pick a
 * label from a component's runtime type.
 */
#include "kits/localization-kit/labels/Label.h"

#include "host/ui/Text.h"

namespace QUV::Kit::LocalizationKit {

std::string TextLabel::Text() const { return _text->text(); }

void TextLabel::SetText(std::string text) { _text->SetText(std::move(text)); }

std::unique_ptr<ILabel> LabelFactory::CreateLabel(host::ui::Text& text) { return std::make_unique<TextLabel>(text); }

std::unique_ptr<ILabel> LabelFactory::CreateLabel(host::Component* component) {
  // dynamic_cast of a null pointer gives null, so a missing component and one of another kind both
  // end in the null return.
  if (auto* text = dynamic_cast<host::ui::Text*>(component)) return CreateLabel(*text);
  return nullptr;
}

}  // namespace QUV::Kit::LocalizationKit
