#pragma once
// The few packs used most recently, for the records tab. Follows the sample manager's pack changes by itself and
// mirrors every change to its file at once. Main thread.
#include "app/packs/history/RecentlyUsedSamplePackStorage.h"
#include "app/packs/sample/SampleManager.h"
#include "host/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace TreskScripts::RecentlyUsed {

// The list of recently used packs changed.
using OnRecentlyUsedSamplePackIdsChanged = host::Event<>;

class RecentlyUsedSamplePackManager {
 public:
  virtual ~RecentlyUsedSamplePackManager() = default;
  virtual OnRecentlyUsedSamplePackIdsChanged& OnRecentlyUsedSamplePackIdsChangedEvent() = 0;
  // Newest first.
  virtual std::vector<std::string> GetRecentlyUsedSamplePackIds() = 0;
};

class RecentlyUsedSamplePackManagerImpl final : public RecentlyUsedSamplePackManager {
 public:
  // Keeps the stored ids of packs the sample manager knows, and writes nothing until the list changes. Both
  // collaborators must outlive the manager.
  RecentlyUsedSamplePackManagerImpl(Sample::SampleManager* sampleManager,
                                    RecentlyUsedSamplePackStorage* recentlyUsedSamplePackStorage);

  OnRecentlyUsedSamplePackIdsChanged& OnRecentlyUsedSamplePackIdsChangedEvent() override { return _changed; }
  std::vector<std::string> GetRecentlyUsedSamplePackIds() override;

 private:
  void OnCurrentSamplePackIdChanged(const std::string& newSamplePackId);
  // Drops the oldest entries beyond the most the list holds.
  void KeepNewest();

  std::vector<std::string> _samplePackIds;  // oldest first
  RecentlyUsedSamplePackStorage* _recentlyUsedSamplePackStorage;
  OnRecentlyUsedSamplePackIdsChanged _changed;
  host::Subscription _subscription;
};

// Builds the manager over the data folder's file.
class RecentlyUsedModule {
 public:
  explicit RecentlyUsedModule(Sample::SampleManager* sampleManager);
  // The module must outlive what it creates.
  std::unique_ptr<RecentlyUsedSamplePackManager> CreateRecentlyUsedSamplePackManager();

 private:
  Sample::SampleManager* _sampleManager;
  std::unique_ptr<RecentlyUsedSamplePackStorage> _recentlyUsedSamplePackStorage;
};

}  // namespace TreskScripts::RecentlyUsed
