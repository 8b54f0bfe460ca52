#pragma once
// The virtualised list that every long list of the application stands on: a vertical list, a horizontal
// strip or a grid in one scroll view, with view objects only for the entries in and next to the visible
// window. A screen registers one view template per entry type, adds entries with their data objects and
// starts the display; later changes relayout the whole list and show its start again. Main thread.
#include "host/core/Event.h"
#include "host/scene/Geometry.h"
#include "host/scene/Node.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace QUV::Kit::UiKit::Recycler {

enum class Direction { Horizontal = 0, Vertical = 1 };

// How a list that snaps glides onto an entry after a drag.
struct MagnetismConfig {
  bool AutomaticCenteredExtremities = false;  // start and end margins let the first and last entry be centred
  float VelocityThreshold = 200;              // a faster release coasts first, until it slows below this
  float NegligibleInertia = 3;                // speeds within this count as no direction
  float SpeedFactor = 8;                      // per second, the share of the remaining distance covered
  float FinalPositionTolerance = 5;           // closer than this, the glide lands on the target
  float AbandonDirectionRatio = 8;            // the entry ahead gives way when this many times farther
  float ClampEndTolerance = 0.01f;            // near either end the speed reads as 0
};

enum class ScrollMagnetismStatus {
  Off = 0,
  WaitingForManualInputEnd = 1,
  MonitoringInertia = 2,
  AutomaticScroll = 3,
  Snapped = 4,
};

// A template builds one inactive view object of an entry type.
using EntryTemplate = std::function<host::NodePtr()>;

// An entry type: how to make its entries and its views.
struct EntryType {
  std::type_index type;
  std::function<RecyclableEntryPtr()> create;
  EntryTemplate view;

  template <class T>
  static EntryType Of(EntryTemplate view) {
    return {typeid(T), [] { return std::make_shared<T>(); }, std::move(view)};
  }
};

class RecyclerView {
 public:
  virtual ~RecyclerView() = default;

  // Raised with null when a drag begins and with the entry a glide settled on.
  virtual host::Event<const RecyclerEntryPtr&>& HandleFocusedEntryChange() = 0;

  // A type already registered keeps its first template, size and pool.
  virtual void Configure(const EntryType& entryType) = 0;
  void Configure(const std::vector<EntryType>& entryTypes) {
    for (const auto& t : entryTypes) Configure(t);
  }
  template <class T>
  void Configure(EntryTemplate view) {
    Configure(EntryType::Of<T>(std::move(view)));
  }

  // ArgumentError for a type without a template.
  virtual RecyclerEntryPtr AddEntry(std::type_index entryType, RecyclableEntryConfigPtr entryConfig) = 0;
  virtual std::vector<RecyclerEntryPtr> AddMultipleEntries(std::type_index entryType,
                                                           const std::vector<RecyclableEntryConfigPtr>& configs) = 0;
  virtual RecyclerEntryPtr InsertEntry(std::type_index entryType, RecyclableEntryConfigPtr entryConfig,
                                       size_t index) = 0;
  // A reference that is not in the list appends.
  virtual RecyclerEntryPtr InsertEntryAfter(std::type_index entryType, RecyclableEntryConfigPtr entryConfig,
                                            const RecyclerEntryPtr& otherEntry) = 0;
  virtual RecyclerEntryPtr InsertEntryBefore(std::type_index entryType, RecyclableEntryConfigPtr entryConfig,
                                             const RecyclerEntryPtr& otherEntry) = 0;
  // False for a handle that was not in the list; the other entries keep their ids.
  virtual bool RemoveEntry(const RecyclerEntryPtr& entry) = 0;
  virtual bool RemoveEntries(const std::vector<RecyclerEntryPtr>& entries) = 0;

  virtual void StartDisplay(std::optional<float> defaultScrollPosition = std::nullopt) = 0;
  // The content jumps; `animated` is accepted for callers written for a glide. An index out of range does
  // nothing; a handle must be an entry of this list that has been laid out (ArgumentError otherwise).
  virtual void PutEntryAsFirst(int entryIndex, bool animated) = 0;
  virtual void PutEntryAsFirst(const RecyclerEntryPtr& entry, bool animated) = 0;
  virtual void CenterOnEntry(int entryIndex, bool animated) = 0;
  virtual void CenterOnEntry(const RecyclerEntryPtr& entry, bool animated) = 0;
  virtual void DisableMasking() = 0;
  virtual void DetachAllEntries() = 0;
  // The content's anchored position along the scroll axis.
  virtual float GetScrollPosition() const = 0;
  virtual void SetMagnetism(bool active) = 0;

  template <class T>
  RecyclerEntryPtr AddEntry(RecyclableEntryConfigPtr entryConfig) {
    return AddEntry(typeid(T), std::move(entryConfig));
  }
  template <class T>
  std::vector<RecyclerEntryPtr> AddMultipleEntries(const std::vector<RecyclableEntryConfigPtr>& configs) {
    return AddMultipleEntries(typeid(T), configs);
  }
};

struct RecyclerViewContract {
  // What a listener of the focused entry is called with: null when a drag begins.
  using FocusedEntryChanged = void(const RecyclerEntryPtr& focusEntry);

  class View {
   public:
    virtual ~View() = default;
    virtual float GetRecyclerOffset() = 0;
    // Along the axis; 0 near either end of the list.
    virtual float ReadScrollVelocity() = 0;
    virtual void CutScrollInertia() = 0;
    virtual void DisableMasking() = 0;
    virtual host::Vec2 GetRecyclerSize() = 0;
    virtual host::Node& GetVisibleRoot() = 0;
  };

  class Presenter {
   public:
    virtual ~Presenter() = default;
    // `scrolledUp`: the list moved towards later entries. `manualInput` changes nothing.
    virtual void HandleScroll(float contentPosition, bool scrolledUp, bool manualInput) = 0;
    virtual void OnScrollStart() = 0;
    virtual void OnScrollEnd(float velocity) = 0;
    virtual void Update(float deltaTime) = 0;
  };
};

}  // namespace QUV::Kit::UiKit::Recycler
