#include "app/recordings/store/PerformanceRepository.h"
#include "app/recordings/store/PerformanceStorage.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace TreskScripts::Performance {

using TreskScripts::Utils::CrashlyticsManager;

PerformanceRepositoryImpl::PerformanceRepositoryImpl(PerformanceStorage* performanceStorage, DeviceTarget deviceTarget)
    : _performanceStorage(performanceStorage), _deviceTarget(deviceTarget) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(performanceStorage);
  // A list we did not write may name an id twice; the first mention counts.
  TakeInListedElsewhere();
}

std::optional<Performance> PerformanceRepositoryImpl::SavePerformance(const PendingPerformance& pending) {
  if (_performancesDict.contains(pending.Id)) {
    CrashlyticsManager::LogException("Tried to save a new performance with an already used ID");
    return std::nullopt;
  }
  if (!PerformanceUtils::IsSafePerformanceId(pending.Id)) {
    CrashlyticsManager::LogException("Tried to save a new performance with an ID that cannot name a file");
    return std::nullopt;
  }
  Performance record{pending.Id,
                     pending.SamplePackId,
                     pending.DisplayName,
                     PerformanceUtils::BuildEncodedFilePath(_deviceTarget, pending.Id),
                     host::Host::Current().Clock().WallMillis(),
                     pending.Duration};
  // The record first: a list never names a recording whose record was not written. A record left without a
  // list entry is harmless, and comes back if the list is ever rebuilt.
  if (!_performanceStorage->WritePerformance(record)) return std::nullopt;
  TakeInListedElsewhere();
  Add(record);
  if (!_performanceStorage->WritePerformanceIds(Ids())) {
    Remove(record.Id);
    return std::nullopt;
  }
  _performancesChanged.Raise();
  return record;
}

std::vector<Performance> PerformanceRepositoryImpl::GetPerformances() const {
  // Positions break ties, so equal times keep the store's order (a stable sort, without its buffer).
  std::vector<std::pair<const Performance*, size_t>> held;
  held.reserve(_order.size());
  for (const auto& id : _order) held.emplace_back(&_performancesDict.at(id), held.size());
  std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) {
    if (a.first->CreationTimestamp != b.first->CreationTimestamp)
      return a.first->CreationTimestamp > b.first->CreationTimestamp;
    return a.second < b.second;
  });
  std::vector<Performance> list;
  list.reserve(held.size());
  for (const auto& [performance, position] : held) list.push_back(*performance);
  return list;
}

std::optional<Performance> PerformanceRepositoryImpl::GetPerformanceById(const std::string& performanceId) const {
  auto it = _performancesDict.find(performanceId);
  if (it == _performancesDict.end()) return std::nullopt;
  return it->second;
}

bool PerformanceRepositoryImpl::RenamePerformance(const Performance& performance, const std::string& newName) {
  if (!PerformanceUtils::IsValidDisplayName(newName)) return false;
  // A screen may still show a recording deleted meanwhile: renaming it must not write its record back.
  auto it = _performancesDict.find(performance.Id);
  if (it == _performancesDict.end()) return false;
  Performance renamed = performance;
  renamed.DisplayName = newName;
  if (!_performanceStorage->WritePerformance(renamed)) return false;
  it->second = renamed;
  _performancesChanged.Raise();
  return true;
}

void PerformanceRepositoryImpl::DeletePerformance(const Performance& performance) {
  TakeInListedElsewhere();
  Remove(performance.Id);
  // Even when the list cannot be written the files go: an id without its record is skipped at the next start.
  _performanceStorage->WritePerformanceIds(Ids());
  _performanceStorage->DeletePerformanceFiles(performance);
  _performancesChanged.Raise();
}

std::optional<Performance> PerformanceRepositoryImpl::GetLastCreatedPerformance() const {
  std::optional<Performance> last;
  for (const auto& id : _order) {
    const auto& p = _performancesDict.at(id);
    if (!last || p.CreationTimestamp > last->CreationTimestamp) last = p;
  }
  return last;
}

void PerformanceRepositoryImpl::TakeInListedElsewhere() {
  for (const auto& id : _performanceStorage->ReadPerformanceIds()) {
    if (_performancesDict.contains(id)) continue;
    if (auto performance = _performanceStorage->ReadPerformance(id)) Add(std::move(*performance));
  }
}

void PerformanceRepositoryImpl::Add(Performance performance) {
  _order.push_back(performance.Id);
  _performancesDict.emplace(_order.back(), std::move(performance));
}

void PerformanceRepositoryImpl::Remove(const std::string& performanceId) {
  if (_performancesDict.erase(performanceId)) std::erase(_order, performanceId);
}

}  // namespace TreskScripts::Performance
