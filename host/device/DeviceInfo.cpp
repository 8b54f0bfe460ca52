/*
 * Gathers facts about the machine from /proc, /sys, uname, the release file and the environment
 * into one DeviceInfo. Detect reads the system memory first because the graphics estimate is
 * derived from it. If the memory or release file cannot be opened, its helper returns 0 or an
 * empty string.
 */
#include "host/device/DeviceInfo.h"

#include "host/core/Errors.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace host::device {
namespace {

constexpr const char* FallbackLocale = "en-US";

int SystemMemoryMb() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long kb = 0;
  // Each pass reads a name and a number, then drops the rest of the line. MemTotal is in kB, so
  // 16384000 becomes 16000 MB.
  while (meminfo >> key >> kb) {
    if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    meminfo.ignore(1 << 10, '\n');
  }
  return 0;
}

// Dedicated video memory where the driver tells it; otherwise the graphics share the system's memory, and
// a quarter of it (at most 2 GB) is what such a device would offer.
int GraphicsMemoryMb(int systemMb) {
  std::error_code ec;
  for (auto& card : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
    std::ifstream vram(card.path() / "device" / "mem_info_vram_total");
    long long bytes = 0;
    if (vram >> bytes && bytes > 0) return static_cast<int>(bytes / (1024 * 1024));
  }
  // 16000 MB of system memory gives 2048, 6000 gives 1500, and an unknown 0 stays 0.
  return std::min(systemMb / 4, 2048);
}

std::string OsRelease() {
  std::ifstream file("/etc/os-release");
  std::string line;
  while (std::getline(file, line)) {
    if (!line.starts_with("PRETTY_NAME=")) continue;
    // 12 is the length of "PRETTY_NAME=".
    std::string value = line.substr(12);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view v(value);
    // These values end the search instead of passing to the next variable: LC_ALL=C gives en-US
    // even when LANG is de_DE.UTF-8.
    if (v == "C" || v == "POSIX" || v.starts_with("C.")) return FallbackLocale;
    try {
      return NormalizeLocale(v);
    } catch (const FormatError&) {
      return FallbackLocale;
    }
  }
  return FallbackLocale;
}

DeviceInfo DeviceInfo::Detect(const Options& options) {
  DeviceInfo info;
  info.systemMemoryMb = SystemMemoryMb();
  info.graphicsMemoryMb = GraphicsMemoryMb(info.systemMemoryMb);
  utsname name{};
  uname(&name);
  info.model = std::string("Linux desktop ") + name.machine;
  info.osVersion = std::string(name.sysname) + " " + name.release;
  if (auto release = OsRelease(); !release.empty()) info.osVersion += " (" + release + ")";
  info.sdkLevel = ReportedSdkLevel;
  info.locale = options.locale ? *options.locale : SystemLocale();
  // Editor mode counts as development too.
  info.development = options.mode != Mode::Production;
  info.editor = options.mode == Mode::Editor;
  info.noAds = options.noAds;
  return info;
}

}  // namespace host::device
