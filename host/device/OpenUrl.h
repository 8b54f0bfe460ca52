#pragma once
// Opening a web address in the user's browser. Main thread.
#include <string_view>

namespace host::device {

// An http or https address with a host, optional port, and no spaces or control characters.
bool IsWebAddress(std::string_view url);

// Hands a web address to the desktop's opener (xdg-open), detached from this process. Anything that is not
// a web address is refused with a warning in the log. Returns whether the opener was started.
bool OpenUrl(std::string_view url);

}  // namespace host::device
