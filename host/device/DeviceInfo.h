#pragma once
// Facts about the machine the program runs on, as the application asks a phone for them. Detected once by
// the runner and kept in a slot of the running host. Main thread.
#include "host/core/Host.h"
#include "host/device/Options.h"

#include <string>

namespace host::device {

struct DeviceInfo {
  int systemMemoryMb = 0;
  int graphicsMemoryMb = 0;
  std::string model;      // "Linux desktop x86_64"
  std::string osVersion;  // kernel and distribution
  std::string locale;     // "de-DE": --locale, else the system's, else en-US
  // The platform level the host answers as, as a phone reports its SDK level; 0 before Detect.
  int sdkLevel = 0;
  static constexpr int ReportedSdkLevel = 34;
  bool development = false;
  bool editor = false;
  bool noAds = false;  // --no-ads: the ad stand-in fills nothing

  // The screen as the window reports it now: size, density and safe area.
  static const ScreenInfo& Screen() { return Host::Current().Screen(); }

  // The running host's facts; empty until Install.
  static const DeviceInfo& Current() { return Host::Current().Slot<DeviceInfo>(); }
  static void Install(DeviceInfo info) { Host::Current().Slot<DeviceInfo>() = std::move(info); }

  // Reads the machine: /proc/meminfo, uname, /etc/os-release, LC_ALL/LC_MESSAGES/LANG.
  static DeviceInfo Detect(const Options& options);
};

// The locale the environment asks for (LC_ALL, then LC_MESSAGES, then LANG), normalised; en-US when none
// names a language (unset, "C" or "POSIX").
std::string SystemLocale();

}  // namespace host::device
