#pragma once
// The in-app debug console: named options grouped in categories, each an action button or an on/off toggle.
// It opens with F12, or three taps within a second in the top left corner of the window, once any option has
// been added; Escape or its close button shuts it. Options live as long as the host. Main thread.
#include <functional>
#include <string>

namespace host::device::DebugConsole {

void AddAction(const std::string& name, std::function<void()> action, const std::string& category,
               int sortPriority = 0);
void AddToggle(const std::string& name, std::function<bool()> read, std::function<void(bool)> write,
               const std::string& category, int sortPriority = 0);
// How many options have been added.
int OptionCount();

void Open();
void Close();
bool IsOpen();

}  // namespace host::device::DebugConsole
