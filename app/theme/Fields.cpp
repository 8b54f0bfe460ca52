/*
 * Assembles a field from a rounded image and two labels laid over each other, then hands these
 * parts to the input component.
 */
#include "app/theme/Fields.h"

#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Type.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"

namespace theme {

host::ui::InputField& TextField(host::Node& parent, std::string name, const std::string& placeholderKey,
                                size_t characterLimit) {
  host::Node& node = parent.AddChild(std::move(name));
  auto& element = node.AddComponent<host::ui::LayoutElement>();
  element.SetPreferred({-1, ButtonHeight});
  element.SetFlexible({1, 0});  // in a row, the field takes the room its neighbours leave
  auto& well = node.AddComponent<host::ui::Image>();
  well.SetColor(colors::Surface);
  well.SetRadius(ButtonHeight / 2);
  well.SetOutline(3, colors::Edge);

  // Built without a key, so it starts empty. Body names its node "Body" and lets it wrap, which
  // the next lines override.
  host::ui::Text& text = Body(node);
  text.GetNode().SetName("Text");
  text.SetWrap(false);
  text.GetNode().Rect().Stretch(44, 0, 44, 0);
  host::ui::Text& placeholder = Body(node, placeholderKey);
  placeholder.GetNode().SetName("Placeholder");
  placeholder.SetWrap(false);
  placeholder.SetColor(colors::Quiet);
  // The same insets as the typed text, so both occupy the same area; 44 keeps them off the well's
  // round ends.
  placeholder.GetNode().Rect().Stretch(44, 0, 44, 0);

  auto& field = node.AddComponent<host::ui::InputField>();
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  field.SetCharacterLimit(characterLimit);
  field.SetTargetGraphic(&well);
  return field;
}

}  // namespace theme
