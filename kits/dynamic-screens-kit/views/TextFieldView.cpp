/*
 * Builds an input field from its description, or adopts the one already on the node, and keeps the
 * configured text as the placeholder. Setup fixes the content type, fills in the placeholder and
 * then styles both texts, the placeholder taking its look from the typed text. What the user typed
 * stays in the input field and is read from there on demand.
 */
#include "kits/dynamic-screens-kit/views/TextFieldView.h"

#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "kits/dynamic-screens-kit/views/TextStyling.h"

namespace QUV::Kit::DynamicScreens {

namespace {
host::ui::Text& MakeText(host::Node& parent, const char* name) {
  auto& node = parent.AddChild(name);
  node.Rect().Stretch(16, 0, 16, 0);
  auto& text = node.AddComponent<host::ui::Text>();
  text.SetRaycastTarget(false);
  text.SetWrap(false);
  return text;
}
}  // namespace

bool TextFieldView::SpecializedSetup(const AssetsGraph*) {
  const auto& parameters = Description.typeParameters;
  // Throws before a component is added, so an incomplete description leaves no half-built field.
  TextStyling::RequireKeys(parameters, true);
  _inputField = GetNode().GetComponent<host::ui::InputField>();
  if (!_inputField) {
    _inputField = &GetNode().AddComponent<host::ui::InputField>();
    placeholderComponent = &MakeText(GetNode(), "Placeholder");
    textComponent = &MakeText(GetNode(), "Text");
    _inputField->SetTextComponent(textComponent);
    _inputField->SetPlaceholder(placeholderComponent);
  } else {
    textComponent = _inputField->textComponent();
  }
  _baseText = parameters.text.value_or("");
  _capitalization = parameters.capitalization;
  // Exactly "password": any other spelling is an ordinary address field.
  fieldStyle = parameters.textfield_style == "password" ? Style::Password : Style::PlainText;
  _inputField->SetContentType(fieldStyle == Style::Password ? host::ui::ContentType::Password
                                                            : host::ui::ContentType::Email);
  UpdateText();

  if (textComponent) {
    TextStyling::ApplyTo(*textComponent, parameters, GetScaleFactor());
    if (placeholderComponent) {
      // Copied after ApplyTo, so that both texts share font, size and alignment. A configured
      // colour is halved in alpha for the placeholder, 0.8 becoming 0.4; without one the
      // placeholder keeps its own colour.
      placeholderComponent->SetStyle(textComponent->style());
      const auto color = textComponent->color();
      if (parameters.fontColor) placeholderComponent->SetColor(color.WithAlpha(color.a * 0.5f));
    }
  }
  ApplyCornerRadius(Description);
  ApplyBackgroundAsset(Description);
  return true;
}

void TextFieldView::UpdateText() {
  if (placeholderComponent) placeholderComponent->SetText(TextStyling::Capitalize(_baseText, _capitalization));
}

// Empty until setup has found or made the input field.
std::string TextFieldView::Value() const { return _inputField ? _inputField->text() : std::string(); }

}  // namespace QUV::Kit::DynamicScreens
