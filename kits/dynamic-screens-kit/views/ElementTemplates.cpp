#include "kits/dynamic-screens-kit/views/ElementTemplates.h"

#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Toggle.h"
#include "kits/dynamic-screens-kit/views/ButtonView.h"
#include "kits/dynamic-screens-kit/views/CheckboxView.h"
#include "kits/dynamic-screens-kit/views/ImageView.h"
#include "kits/dynamic-screens-kit/views/SlideIndicatorView.h"
#include "kits/dynamic-screens-kit/views/TextFieldView.h"
#include "kits/dynamic-screens-kit/views/TextView.h"
#include "kits/dynamic-screens-kit/views/VideoView.h"

#include <functional>
#include <string>
#include <utility>

namespace QUV::Kit::DynamicScreens::ElementTemplates {

namespace {
template <class T>
UiElement& Make(host::Node& node) {
  return node.AddComponent<T>();
}

// Kinds and how each is made; the background is added first so that it paints under the kind's parts.
const std::pair<std::string_view, UiElement& (*)(host::Node&)> Kinds[] = {
    {"view", &Make<UiElement>},
    {"label", &Make<TextView>},
    {"textfield", &Make<TextFieldView>},
    {"button",
     [](host::Node& node) -> UiElement& {
       node.AddComponent<host::ui::Button>();
       return node.AddComponent<ButtonView>();
     }},
    {"checkbox",
     [](host::Node& node) -> UiElement& {
       node.AddComponent<host::ui::Toggle>();
       return node.AddComponent<CheckboxView>();
     }},
    {"image", &Make<ImageView>},
    {"video", &Make<VideoView>},
    {"slideIndicator", &Make<SlideIndicatorView>},
    {"customView", &Make<EmbeddedUiElement>},
};
}  // namespace

UiElement* Create(std::string_view type, host::Node& parent) {
  for (const auto& [name, make] : Kinds) {
    if (name != type) continue;
    auto& node = parent.AddChild(std::string(type));
    auto& background = node.AddComponent<host::ui::Image>();
    background.SetColor({1, 1, 1, 0});
    // The kinds that answer a touch take it on their whole rectangle, drawn or not; a field is focused by it.
    background.SetRaycastTarget(type == "button" || type == "checkbox" || type == "textfield");
    auto& element = make(node);
    element.SetBackground(&background);
    return &element;
  }
  host::log::Warn("Unknown view type {}", type);
  return nullptr;
}

}  // namespace QUV::Kit::DynamicScreens::ElementTemplates
