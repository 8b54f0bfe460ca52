/*
 * Keeps recordings on disk as one JSON record per take, an encoded audio file, and one list file
 * that holds the ids in order. A reader first gets the ids from ReadPerformanceIds, then loads
 * each take with ReadPerformance. When the list cannot be read or parsed, it is rebuilt from the
 * record files and written back. Records and list are written by separate calls, so the caller has
 * to keep the two in step. Disk errors caught here are reported and become an empty result, false
 * or a skipped file.
 */
#include "app/audio/RecordingFiles.h"
#include "app/recordings/store/PerformanceStorage.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "app/recordings/store/RawCatalogPerformances.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace TreskScripts::Performance {
namespace {

namespace fs = std::filesystem;
using QUV::Kit::BaseKit::RuntimeType;
using TreskScripts::Utils::CrashlyticsManager;

// Records are a few hundred bytes; the list a few dozen per recording.
constexpr size_t MaxRecordBytes = 64 << 10;
constexpr size_t MaxIdListBytes = 4 << 20;

// For failures worth knowing about beyond the device; expected skips elsewhere only log a warning.
void Report(const std::string& message) {
  host::log::Error("{}", message);
  CrashlyticsManager::Log(message);
}

// The record as stored; it must name the id its file is named after, or it could send later writes elsewhere.
Performance ReadRecord(const std::string& performanceId) {
  // Raises on a missing, damaged or misnamed file, and leaves it to the caller to skip or report.
  // The audio path in the result is still the stored one.
  auto json =
      host::io::ParseJson(host::io::ReadFile(PerformanceUtils::BuildJsonFilePath(performanceId), MaxRecordBytes));
  Performance record = PerformanceFromJson(json);
  if (record.Id != performanceId)
    throw host::FormatError("the record names another id: '" + record.Id.substr(0, 80) + "'");
  return record;
}

}  // namespace

std::string FilePerformanceStorage::PerformanceIdsStoragePath() {
  return (host::io::DataFolder() / PerformanceIdsFileName).string();
}

FilePerformanceStorage::FilePerformanceStorage(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _deviceManager(deviceManager) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deviceManager);
}

std::vector<std::string> FilePerformanceStorage::ReadPerformanceIds() {
  try {
    auto text = host::io::ReadFileIfExists(PerformanceIdsStoragePath(), MaxIdListBytes);
    // A missing list means no recordings and does not start a rebuild; only a list that exists but
    // fails to read or parse does.
    if (!text) return {};
    return Parser::RawCatalogPerformances::FromJson(host::io::ParseJson(*text)).GetAvailablePerformanceIds();
  } catch (const host::IoError& e) {
    Report(std::string("Performance id list unreadable, rebuilt from the records : ") + e.what());
  } catch (const host::FormatError& e) {
    Report(std::string("Performance id list unreadable, rebuilt from the records : ") + e.what());
  }
  return RebuildPerformanceIds();
}

// Every record that reads, oldest first as saving appended them; the damaged list is replaced by this one.
std::vector<std::string> FilePerformanceStorage::RebuildPerformanceIds() {
  // Time comes first in the pair, so sorting orders by creation time and then by id when two takes
  // share a millisecond.
  std::vector<std::pair<int64_t, std::string>> found;
  std::error_code ec;
  // The error code keeps the iterator from throwing: a folder that cannot be opened gives no
  // rounds at all.
  for (fs::directory_iterator it(QUVAudio::RecordingFiles::Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::string id = path.stem().string();
    std::error_code typeError;
    // The file's stem becomes the id and is used to build a path again, so it has to pass the same
    // check as ids from the list.
    if (path.extension() != ".json" || !it->is_regular_file(typeError) || !PerformanceUtils::IsSafePerformanceId(id))
      continue;
    // Each record has its own try, so one damaged file costs only its own entry. Audio files are
    // not checked here; ReadPerformance does that later.
    try {
      found.emplace_back(ReadRecord(id).CreationTimestamp, id);
    } catch (const std::exception& e) {
      host::log::Warn("Left out of the rebuilt performance id list: {}: {}", path.string(), e.what());
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> ids;
  ids.reserve(found.size());
  for (auto& [time, id] : found) ids.push_back(std::move(id));
  // A failed write is reported inside the call, and the rebuilt ids are returned all the same.
  WritePerformanceIds(ids);
  host::log::Warn("Performance id list rebuilt with {} recordings", ids.size());
  return ids;
}

// Writes the whole list each time, so the caller must pass every id to be kept, in the order to be
// kept.
bool FilePerformanceStorage::WritePerformanceIds(const std::vector<std::string>& performanceIds) {
  try {
    host::io::WriteFileAtomic(PerformanceIdsStoragePath(),
                              host::io::Dump(Parser::RawCatalogPerformances(performanceIds).ToJson()));
    return true;
  } catch (const host::IoError& e) {
    Report(std::string("IO Exception when try to Write the performance ids : ") + e.what());
    return false;
  }
}

std::optional<Performance> FilePerformanceStorage::ReadPerformance(const std::string& performanceId) {
  // Comes before any path is built from the id, since ids read from the list file are plain text
  // that could hold anything.
  if (!PerformanceUtils::IsSafePerformanceId(performanceId)) {
    host::log::Warn("Skipped a performance id that cannot name a file: '{}'", performanceId.substr(0, 80));
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::exists(PerformanceUtils::BuildJsonFilePath(performanceId), ec)) return std::nullopt;
  std::string audioPath = PerformanceUtils::BuildEncodedFilePath(_deviceManager->GetDeviceTarget(), performanceId);
  // A record without its audio counts as absent, except in the editor, where the record alone is
  // enough. Both absences are silent, unlike an unreadable record.
  if (_deviceManager->GetRuntimeType() != RuntimeType::Editor && !fs::exists(audioPath, ec)) return std::nullopt;
  try {
    Performance record = ReadRecord(performanceId);
    // The path built for this device replaces the stored one, so a record still works after the
    // data folder has moved.
    record.AudioFilePath = std::move(audioPath);
    return record;
  } catch (const host::IoError& e) {
    Report(std::string("IO Exception when try to Read a performance : ") + e.what());
  } catch (const host::FormatError& e) {
    Report(std::string("Unreadable performance record skipped and kept : ") + e.what());
  }
  return std::nullopt;
}

bool FilePerformanceStorage::WritePerformance(const Performance& performance) {
  // The file name depends on the id alone, so a renamed take with the same id replaces its earlier
  // record.
  std::string path = PerformanceUtils::BuildJsonFilePath(performance.Id);
  try {
    host::io::WriteFileAtomic(path, host::io::Dump(ToJson(performance)));
    return true;
  } catch (const host::IoError& e) {
    Report(std::string("IO Exception when try to Write a performance : ") + e.what());
    return false;
  }
}

void FilePerformanceStorage::DeletePerformanceFiles(const Performance& performance) {
  const std::string paths[] = {
      PerformanceUtils::BuildJsonFilePath(performance.Id),
      PerformanceUtils::BuildEncodedFilePath(_deviceManager->GetDeviceTarget(), performance.Id),
  };
  // Each removal has its own try, so a failure on the record does not keep the audio from being
  // deleted. Both paths come from the id, not from the AudioFilePath of the value passed in.
  for (const auto& path : paths) {
    try {
      host::io::RemoveFile(path);
    } catch (const host::IoError& e) {
      Report(std::string("IO Exception when try to Delete a performance : ") + e.what());
    }
  }
}

}  // namespace TreskScripts::Performance
