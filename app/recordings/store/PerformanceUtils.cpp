/*
 * Turns sample pack ids and clock readings into recording ids and default names, and recording ids
 * into paths inside the recordings folder. Building an id cleans its characters, while both path
 * builders check the id again, because an id may also have been read from a file. The name check,
 * the time label and sharing stand apart from that and keep no state.
 */
#include "app/recordings/store/PerformanceUtils.h"

#include "app/audio/RecordingFiles.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace TreskScripts::Performance {
namespace {

// Bounds the whole id, time suffix included, in bytes rather than characters. The file extension
// comes on top.
constexpr size_t MaxIdBytes = 200;

// Plain ranges keep the answer independent of the locale, and the bytes of a non-ASCII character
// match none of them.
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string_view TargetName(PerformanceUtils::DeviceTarget target) {
  switch (target) {
    case PerformanceUtils::DeviceTarget::Android:
      return "Android";
    case PerformanceUtils::DeviceTarget::Ios:
      return "Ios";
    case PerformanceUtils::DeviceTarget::NotSupported:
      return "NotSupported";
  }
  return "unknown";
}

// Only the first 80 bytes of a refused id go into the message, so an overlong one cannot flood the
// log.
void CheckSafe(std::string_view performanceId) {
  if (!PerformanceUtils::IsSafePerformanceId(performanceId))
    throw host::ArgumentError(fmt::format("Performance id cannot name a file: '{}'", performanceId.substr(0, 80)));
}

std::string RecordPath(std::string_view performanceId, std::string_view extension) {
  CheckSafe(performanceId);
  return (QUVAudio::RecordingFiles::Folder() / fmt::format("{}{}", performanceId, extension)).string();
}

}  // namespace

std::string PerformanceUtils::BuildPerformanceId(std::string_view samplePackId) {
  return BuildPerformanceId(samplePackId, host::Host::Current().Clock().WallMillis());
}

std::string PerformanceUtils::BuildPerformanceId(std::string_view samplePackId, int64_t unixMillis) {
  std::string id;
  id.reserve(samplePackId.size() + 16);
  for (char c : samplePackId) {
    if (c >= 'A' && c <= 'Z')
      id += static_cast<char>(c - 'A' + 'a');
    else if (IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.')
      id += c;
    else
      id += '_';
  }
  // The suffix must survive the length limit: a long pack id is cut, never the time.
  std::string suffix = fmt::format("_{}", unixMillis);
  // With 13-digit milliseconds the suffix takes 14 bytes, so a pack id of 250 bytes is cut to 186
  // and the id ends at exactly 200. The subtraction cannot wrap, as "_" and a 64-bit number need
  // at most 21 bytes.
  if (id.size() + suffix.size() > MaxIdBytes) id.resize(MaxIdBytes - suffix.size());
  // A leading dot is the one fault the loop lets through: ".Kit" at time 5 becomes "_kit_5". An
  // empty pack id gives "_5", which also passes the check.
  if (!id.empty() && id.front() == '.') id.front() = '_';
  return id + suffix;
}

std::string PerformanceUtils::BuildPerformanceDefaultName(std::string_view samplePackId) {
  std::time_t seconds = static_cast<std::time_t>(host::Host::Current().Clock().WallMillis() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{}_record_{:02}{:02}{:02}", samplePackId, local.tm_hour, local.tm_min, local.tm_sec);
}

bool PerformanceUtils::IsSafePerformanceId(std::string_view id) {
  return !id.empty() && id.size() <= MaxIdBytes && id.front() != '.' && std::none_of(id.begin(), id.end(), [](char c) {
    // The cast matters where char is signed: without it the bytes of an accented letter would be
    // negative, count as control characters and get the id refused.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ' || c == 0x7f;
  });
}

std::string PerformanceUtils::BuildJsonFilePath(std::string_view performanceId) {
  return RecordPath(performanceId, ".json");
}

std::string PerformanceUtils::BuildEncodedFilePath(DeviceTarget deviceTarget, std::string_view performanceId) {
  switch (deviceTarget) {
    case DeviceTarget::Android:
      // Where the encoder puts a take: named once, by the recording files.
      CheckSafe(performanceId);
      return QUVAudio::RecordingFiles::EncodedFilePath(std::string(performanceId)).string();
    case DeviceTarget::Ios:
      return RecordPath(performanceId, ".m4a");
    default:
      throw host::ArgumentError(fmt::format("Device target not managed, found : {}", TargetName(deviceTarget)));
  }
}

bool PerformanceUtils::IsValidDisplayName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(),
                                      [](char c) { return IsAsciiAlnum(c) || c == '_' || c == '-' || c == ' '; });
}

std::string PerformanceUtils::GetTimeFormat(int timeInSeconds) {
  return fmt::format("{:02}:{:02}", timeInSeconds / 60, timeInSeconds % 60);
}

host::device::ShareResult PerformanceUtils::SharePerformance(const std::string& audioFilePath,
                                                             DeviceTarget deviceTarget) {
  return host::device::ShareFile(audioFilePath, deviceTarget == DeviceTarget::Ios ? "audio/m4a" : "audio/aac");
}

}  // namespace TreskScripts::Performance
