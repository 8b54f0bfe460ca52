#pragma once
// Starting the application on a host: the steps rondix (in a window) and rondix-drive (under a script)
// share, and the frame loop of the real window. Main thread.
#include "host/core/Host.h"
#include "host/device/Options.h"

#include <functional>

namespace host::device {

// Registers the application's scenes and loads the first one.
using BootFunction = std::function<void(const Options&)>;

// Sets the process and the running host up as the options say, before the application boots: the
// allocator's large blocks, the screen, the folders, network reachability, the device facts, and the
// interface system.
void PrepareHost(const Options& options, const ScreenInfo& screen);

// rondix: opens the window, boots the application and runs frames until the window closes. Returns the
// exit status; without a display it prints one line saying so and returns 1.
int RunInWindow(const Options& options, const BootFunction& boot);

// Frames of the quit that closing the window starts, so that what Quitting set in motion is finished.
constexpr int QuitFrames = 3;

}  // namespace host::device
