/*
 * Tracks which view object an entry holds and passes each change to the subclass hooks, with
 * groups applying visibility to all their entries.
 */
#include "kits/ui-kit/recycler/RecyclableEntry.h"

namespace QUV::Kit::UiKit::Recycler {

void RecyclableEntry::UpdateData(RecyclableEntryConfigPtr config, int entryID) {
  _config = std::move(config);
  _id = entryID;
  HandleDataChange();
}

void RecyclableEntry::Load(host::Node& holder) {
  _viewObject = &holder;
  _transform = &holder.Rect();
  // Dereferences the config, so UpdateData must have supplied one before Load.
  PrepareView(*_config);
}

void RecyclableEntry::SetVisible(bool visible) {
  if (!_viewObject) return;
  _state = visible ? RecyclingState::Visible : RecyclingState::Hidden;
  _viewObject->SetActive(visible);
  HandleVisibilityChange();
}

host::Node* RecyclableEntry::Unload() {
  // Runs while the view pointers are still set, so the subclass can detach from them.
  AbandonView();
  _state = RecyclingState::Unloaded;
  _transform = nullptr;
  return std::exchange(_viewObject, nullptr);
}

void RecyclableEntryGroup::Add(RecyclableEntryPtr entry) {
  if (!_anyEntry) _anyEntry = entry;
  _entries.push_back(std::move(entry));
}

void RecyclableEntryGroup::SetVisible(bool visible) {
  for (auto& e : _entries) e->SetVisible(visible);
}

}  // namespace QUV::Kit::UiKit::Recycler
