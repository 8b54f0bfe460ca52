#pragma once
// rondix-drive's engine: runs the application without window or sound device on a simulated clock, as a
// script says, and writes what it played. Main thread.
#include "host/device/AppRunner.h"
#include "host/device/Options.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace rondix::drive {

struct DriveSettings {
  host::device::Options options;  // without --screen the screen is 540x1080
  std::optional<std::filesystem::path> audioOut;
  host::device::BootFunction boot;
  std::ostream* out = nullptr;  // "@N command" before each command; std::cout when null
  std::ostream* err = nullptr;  // why it failed; std::cerr when null
  // A text key that no language file has fails the run; otherwise such keys are only listed on `err`.
  bool requireTexts = false;
  // The wall clock's time at the start, in UTC milliseconds since 1970; none: the machine's time now, so take
  // ids and sync times differ from run to run as they do for a person.
  std::optional<int64_t> wallClockStart;
};

// Each frame is 1/60 s and renders this many frames of sound.
constexpr int FramesPerSecond = 60;
constexpr int AudioFramesPerFrame = 800;

// Starts a host, boots the application, runs the script and quits as closing the window does. Returns 0,
// or 1 after writing the line and the reason to `err` when a command failed or an error escaped into the
// frame loop. A script that does not parse runs nothing.
int Drive(std::string_view script, const DriveSettings& settings);

}  // namespace rondix::drive
