#pragma once
// The look each view kind starts from before its description is applied: a node with a background and the
// controls of its kind. Main thread.
#include <string_view>

namespace host {
class Node;
}

namespace QUV::Kit::DynamicScreens {

class UiElement;

namespace ElementTemplates {
// A new element of this kind under `parent`; null, after logging "Unknown view type ", for any other kind.
UiElement* Create(std::string_view type, host::Node& parent);
}  // namespace ElementTemplates

}  // namespace QUV::Kit::DynamicScreens
