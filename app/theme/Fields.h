#pragma once
// A one-line text field in the theme's look: a rounded well with its placeholder. Main thread.
#include "host/scene/Node.h"
#include "host/ui/InputField.h"

#include <string>

namespace theme {

host::ui::InputField& TextField(host::Node& parent, std::string name, const std::string& placeholderKey,
                                size_t characterLimit = 64);

}  // namespace theme
