/*
 * Turns the sample manager's pack changes into a short list of distinct ids, held oldest first so
 * that a new one is appended and trimming cuts the front. The constructor fills the list from
 * storage and then subscribes. Each later change updates the list, writes it and only then raises
 * the event, so a listener that asks for the ids gets the new order.
 */
#include "app/packs/sample/RecentlyUsedSamplePackManager.h"

#include "app/packs/history/HistoryFile.h"

#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>
#include <set>

namespace TreskScripts::RecentlyUsed {

using QUV::Kit::BaseKit::Utils::Precondition;

RecentlyUsedSamplePackManagerImpl::RecentlyUsedSamplePackManagerImpl(
    Sample::SampleManager* sampleManager, RecentlyUsedSamplePackStorage* recentlyUsedSamplePackStorage)
    : _recentlyUsedSamplePackStorage(recentlyUsedSamplePackStorage) {
  Precondition::CheckNotNull("RecentlyUsedSamplePackManagerImpl", sampleManager, recentlyUsedSamplePackStorage);
  std::set<std::string> known;
  for (const auto& pack : sampleManager->GetAllSamplePacks()) known.insert(pack->Id());
  // A pack that left the catalogue leaves the list; the file keeps it until the next change is written.
  for (auto& id : _recentlyUsedSamplePackStorage->ReadRecentlyUsedSamplePackIds())
    if (known.contains(id)) _samplePackIds.push_back(std::move(id));
  // A file written elsewhere may hold more: the newest are kept.
  KeepNewest();
  // Subscribing comes last, once the list is loaded and trimmed, so the first change works on a
  // complete list.
  _subscription = sampleManager->CurrentSamplePackIdChangedEvent().Subscribe(
      [this](const std::string& id) { OnCurrentSamplePackIdChanged(id); });
}

void RecentlyUsedSamplePackManagerImpl::OnCurrentSamplePackIdChanged(const std::string& newSamplePackId) {
  // Selecting the newest pack again changes nothing, so it causes neither a write nor an event.
  if (!_samplePackIds.empty() && _samplePackIds.back() == newSamplePackId) return;
  // Removing the id before appending it moves a known pack to the end without a duplicate: [a, b,
  // c] with a selected becomes [b, c, a].
  std::erase(_samplePackIds, newSamplePackId);
  _samplePackIds.push_back(newSamplePackId);
  KeepNewest();
  Sample::KeepHistoryIfPossible("list of packs used lately", [this] {
    _recentlyUsedSamplePackStorage->WriteRecentlyUsedSamplePackIds(_samplePackIds);
  });
  _changed.Raise();
}

void RecentlyUsedSamplePackManagerImpl::KeepNewest() {
  const auto most = static_cast<size_t>(RecentlyUsedConst::MaxRecentlyUsedSamplePack);
  // The size test also keeps end() minus the maximum from pointing before begin() when the list is
  // shorter.
  if (_samplePackIds.size() > most)
    _samplePackIds.erase(_samplePackIds.begin(), _samplePackIds.end() - static_cast<std::ptrdiff_t>(most));
}

std::vector<std::string> RecentlyUsedSamplePackManagerImpl::GetRecentlyUsedSamplePackIds() {
  return {_samplePackIds.rbegin(), _samplePackIds.rend()};
}

RecentlyUsedModule::RecentlyUsedModule(Sample::SampleManager* sampleManager)
    : _sampleManager(sampleManager),
      _recentlyUsedSamplePackStorage(std::make_unique<RecentlyUsedSamplePackStorageImpl>()) {
  Precondition::CheckNotNull(sampleManager, "sampleManager is null");
}

// Each call builds a separate manager with its own list and subscription, all over the module's
// one storage.
std::unique_ptr<RecentlyUsedSamplePackManager> RecentlyUsedModule::CreateRecentlyUsedSamplePackManager() {
  return std::make_unique<RecentlyUsedSamplePackManagerImpl>(_sampleManager, _recentlyUsedSamplePackStorage.get());
}

}  // namespace TreskScripts::RecentlyUsed
