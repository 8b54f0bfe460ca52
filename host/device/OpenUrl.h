#pragma once
// Opening a web address in the user's browser, or a folder in the file manager. Main thread.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace host::device {

// An http or https address with a host, optional port, and no spaces or control characters.
bool IsWebAddress(std::string_view url);

// Hands a web address to the desktop's opener (xdg-open), detached from this process. Anything that is not
// a web address is refused with a warning in the log. Returns whether the opener was started.
bool OpenUrl(std::string_view url);

// Shows a folder in the desktop's file manager through the same opener. Only an existing folder named by an
// absolute path without control characters is opened (so it can never pass for an option); anything else is
// refused with a warning. Returns whether the opener was started.
bool OpenFolder(const std::filesystem::path& folder);

// Where addresses and folders go instead of the desktop's opener, for the running host (rondix-drive keeps
// them to itself, so that a script never starts a browser). Null gives the desktop's opener back.
void SetOpenerForHost(std::function<bool(const std::string& argument)> opener);

}  // namespace host::device
