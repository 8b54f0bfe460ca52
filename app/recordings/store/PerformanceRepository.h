#pragma once
// The recordings store: every recording in memory for the life of the pad scene, newest first, mirrored in
// the storage's files. A save or rename reaches memory only once its record is written, so what the store
// answers is what the next start will read. Main thread.
#include "app/recordings/store/Performance.h"
#include "host/core/Event.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace TreskScripts::Performance {

class PerformanceStorage;

class PerformanceRepository {
 public:
  virtual ~PerformanceRepository() = default;
  // After every successful save, rename and delete, before the operation returns.
  virtual host::Event<>& PerformancesChanged() = 0;
  // The stored record; none when the id is already used or its files could not be written (the audio file is
  // then left where the recorder put it).
  virtual std::optional<Performance> SavePerformance(const PendingPerformance& performance) = 0;
  // A new list, newest first; equal times keep the order in which the store holds them.
  virtual std::vector<Performance> GetPerformances() const = 0;
  virtual std::optional<Performance> GetPerformanceById(const std::string& performanceId) const = 0;
  // False for an invalid name, a recording the store does not hold or a record that could not be written;
  // nothing changes then.
  virtual bool RenamePerformance(const Performance& performance, const std::string& newName) = 0;
  // An unknown id is no error.
  virtual void DeletePerformance(const Performance& performance) = 0;
};

class PerformanceRepositoryImpl final : public PerformanceRepository {
 public:
  using DeviceTarget = QUV::Kit::BaseKit::Devices::DeviceTarget;

  // Reads every stored recording; those that fail to read are skipped. The storage must outlive the store.
  PerformanceRepositoryImpl(PerformanceStorage* performanceStorage, DeviceTarget deviceTarget);

  host::Event<>& PerformancesChanged() override { return _performancesChanged; }
  std::optional<Performance> SavePerformance(const PendingPerformance& performance) override;
  std::vector<Performance> GetPerformances() const override;
  std::optional<Performance> GetPerformanceById(const std::string& performanceId) const override;
  bool RenamePerformance(const Performance& performance, const std::string& newName) override;
  void DeletePerformance(const Performance& performance) override;

  // The greatest creation time, the first held among equals.
  std::optional<Performance> GetLastCreatedPerformance() const;

 private:
  std::vector<std::string> Ids() const { return _order; }
  // Another instance on the same data folder may have listed takes since this one read the list; they are
  // taken in before the list is written again, so that no write drops them.
  void TakeInListedElsewhere();
  void Add(Performance performance);
  void Remove(const std::string& performanceId);

  host::Event<> _performancesChanged;
  PerformanceStorage* _performanceStorage;
  DeviceTarget _deviceTarget;
  // Ids in the order the store came to hold them; the list file is written in this order.
  std::vector<std::string> _order;
  std::unordered_map<std::string, Performance> _performancesDict;
};

}  // namespace TreskScripts::Performance
