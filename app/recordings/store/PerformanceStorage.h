#pragma once
// Where recordings are kept: the id list, one record per recording and its audio, all in the persistent data
// folder. Main thread.
#include "app/recordings/store/Performance.h"

#include <optional>
#include <string>
#include <vector>

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace TreskScripts::Performance {

class PerformanceStorage {
 public:
  virtual ~PerformanceStorage() = default;
  // The ids in the order they were written; none without a list. A list that cannot be read is rebuilt
  // from the record files, never taken for an empty one.
  virtual std::vector<std::string> ReadPerformanceIds() = 0;
  // False, logged, when the list could not be written; the old list is then untouched.
  virtual bool WritePerformanceIds(const std::vector<std::string>& performanceIds) = 0;
  // None when the record or (outside the editor) its audio is missing, or the record cannot be read; an
  // unreadable record is left on disk.
  virtual std::optional<Performance> ReadPerformance(const std::string& performanceId) = 0;
  // False, logged, when the record could not be written; the old record is then untouched.
  virtual bool WritePerformance(const Performance& performance) = 0;
  // Removes the record and the audio at the path rebuilt from the id; what cannot be removed is logged.
  virtual void DeletePerformanceFiles(const Performance& performance) = 0;
};

// The storage over files. The device manager must outlive it.
class FilePerformanceStorage final : public PerformanceStorage {
 public:
  static constexpr const char* PerformanceIdsFileName = "performance-ids-storage.json";
  // The id list's path in the running host's data folder.
  static std::string PerformanceIdsStoragePath();

  explicit FilePerformanceStorage(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);

  std::vector<std::string> ReadPerformanceIds() override;
  bool WritePerformanceIds(const std::vector<std::string>& performanceIds) override;
  std::optional<Performance> ReadPerformance(const std::string& performanceId) override;
  bool WritePerformance(const Performance& performance) override;
  void DeletePerformanceFiles(const Performance& performance) override;

 private:
  std::vector<std::string> RebuildPerformanceIds();

  const QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager;
};

}  // namespace TreskScripts::Performance
