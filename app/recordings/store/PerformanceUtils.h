#pragma once
// Ids, default names, file paths, name checks, time labels and sharing of recordings, for the store, the
// recorder, the player and the recording screens. Main thread (the paths: any thread once the folders are set).
#include "host/device/ShareSheet.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace TreskScripts::Performance {

struct PerformanceUtils {
  using DeviceTarget = QUV::Kit::BaseKit::Devices::DeviceTarget;

  // The pack id in lower case, "_", then the wall clock's Unix milliseconds. The pack id comes from the
  // catalogue, so whatever could name another folder in it becomes "_": the id is always a plain file name.
  static std::string BuildPerformanceId(std::string_view samplePackId);
  // The same at a given time.
  static std::string BuildPerformanceId(std::string_view samplePackId, int64_t unixMillis);
  // The pack id as it is, "_record_", then the local time of day as HHmmss.
  static std::string BuildPerformanceDefaultName(std::string_view samplePackId);

  // A single file name below the records folder: not empty, no separator, control character or leading dot,
  // at most 200 bytes. Ids read from files are checked against it before any path is built.
  static bool IsSafePerformanceId(std::string_view performanceId);

  // The records folder, then the id and ".json". Raises host::ArgumentError for an id that is not safe.
  static std::string BuildJsonFilePath(std::string_view performanceId);
  // The records folder, then the id and ".aac" (Android) or ".m4a" (Ios). Raises host::ArgumentError for any
  // other target ("Device target not managed, found : " and its name) and for an id that is not safe.
  static std::string BuildEncodedFilePath(DeviceTarget deviceTarget, std::string_view performanceId);

  // One or more of: ASCII letters and digits, "_", "-" and space.
  static bool IsValidDisplayName(std::string_view name);

  // Minutes and seconds, at least two digits each: 5 -> "00:05", 3725 -> "62:05".
  static std::string GetTimeFormat(int timeInSeconds);

  // Offers the file to the platform's share sheet as "audio/m4a" on Ios, "audio/aac" otherwise. The answer
  // says where a copy went, for the screen to tell the user.
  static host::device::ShareResult SharePerformance(const std::string& audioFilePath, DeviceTarget deviceTarget);
};

}  // namespace TreskScripts::Performance
