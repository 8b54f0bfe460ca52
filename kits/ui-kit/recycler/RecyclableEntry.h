#pragma once
// One row or cell of a recycled list, and the group of entries that share a row (vertical) or a column
// (horizontal). An entry owns its data for its whole life; a view object is lent to it only while it is near
// the visible window, and it must forget the view when the loan ends. Main thread.
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"

#include <memory>
#include <vector>

namespace QUV::Kit::UiKit::Recycler {

enum class RecyclingState { Unloaded = 0, Hidden = 1, Visible = 2 };

// The handle a screen keeps for an entry: the entry itself, cast back to its own type when needed.
class RecyclerEntry {
 public:
  virtual ~RecyclerEntry() = default;
};
using RecyclerEntryPtr = std::shared_ptr<RecyclerEntry>;

// The data object of an entry; subclassed per entry type.
class RecyclableEntryConfig {
 public:
  virtual ~RecyclableEntryConfig() = default;
};
using RecyclableEntryConfigPtr = std::shared_ptr<const RecyclableEntryConfig>;

class RecyclableEntry : public RecyclerEntry {
 public:
  RecyclingState State() const { return _state; }
  int ID() const { return _id; }
  host::RectTransform* Transform() const { return _transform; }

  // Driven by the list only.
  void UpdateData(RecyclableEntryConfigPtr config, int entryID);
  void Load(host::Node& holder);
  void SetVisible(bool visible);
  // Returns the view object that was bound, or null.
  host::Node* Unload();
  void UpdateID(int newID) { _id = newID; }

 protected:
  // The config or the id was set.
  virtual void HandleDataChange() = 0;
  // A view object was bound: fill it from the data.
  virtual void PrepareView(const RecyclableEntryConfig& data) = 0;
  // The view object is about to be taken away: drop every reference to it and stop work for it.
  virtual void AbandonView() = 0;
  // Between Hidden and Visible.
  virtual void HandleVisibilityChange() = 0;

  RecyclingState _state = RecyclingState::Unloaded;
  RecyclableEntryConfigPtr _config;
  int _id = 0;
  host::Node* _viewObject = nullptr;
  host::RectTransform* _transform = nullptr;
};
using RecyclableEntryPtr = std::shared_ptr<RecyclableEntry>;

class RecyclableEntryGroup {
 public:
  explicit RecyclableEntryGroup(int id) : _id(id) {}
  void Add(RecyclableEntryPtr entry);
  void SetVisible(bool visible);
  const RecyclableEntryPtr& AnyEntry() const { return _anyEntry; }
  const std::vector<RecyclableEntryPtr>& AllEntries() const { return _entries; }
  int ID() const { return _id; }

 private:
  int _id;
  RecyclableEntryPtr _anyEntry;
  std::vector<RecyclableEntryPtr> _entries;
};

}  // namespace QUV::Kit::UiKit::Recycler
