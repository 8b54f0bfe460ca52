#pragma once
// The side of the recycler that holds the entries and does all layout and windowing: positions of every
// entry are computed once per layout, and after each scroll or jump the groups that overlap the viewport are
// bound visible, with one hidden group on either side; every other view waits in the pool of its type.
// Snapping glides the list onto one entry after a drag. Main thread.
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <map>
#include <optional>
#include <typeindex>
#include <vector>

namespace QUV::Kit::UiKit::Recycler {

struct RecyclerSettings {
  Direction direction = Direction::Horizontal;
  int margin = 0;       // between groups along the axis
  int startMargin = 0;  // before the first group
  int endMargin = 0;    // after the last group
  bool sideMargins = false;
  bool magnetism = false;
  int maxElementsPerEntryGroup = 1;  // 0 or less: as many as fit
  MagnetismConfig magnetismConfig;
};

class RecyclerViewPresenter final : public RecyclerView, public RecyclerViewContract::Presenter {
 public:
  RecyclerViewPresenter(RecyclerViewContract::View& view, const RecyclerSettings& settings);

  // RecyclerView
  host::Event<const RecyclerEntryPtr&>& HandleFocusedEntryChange() override { return _focusChanged; }
  void Configure(const EntryType& entryType) override;
  using RecyclerView::AddEntry;
  using RecyclerView::AddMultipleEntries;
  using RecyclerView::Configure;
  RecyclerEntryPtr AddEntry(std::type_index entryType, RecyclableEntryConfigPtr entryConfig) override;
  std::vector<RecyclerEntryPtr> AddMultipleEntries(std::type_index entryType,
                                                   const std::vector<RecyclableEntryConfigPtr>& configs) override;
  RecyclerEntryPtr InsertEntry(std::type_index entryType, RecyclableEntryConfigPtr entryConfig, size_t index) override;
  RecyclerEntryPtr InsertEntryAfter(std::type_index entryType, RecyclableEntryConfigPtr entryConfig,
                                    const RecyclerEntryPtr& otherEntry) override;
  RecyclerEntryPtr InsertEntryBefore(std::type_index entryType, RecyclableEntryConfigPtr entryConfig,
                                     const RecyclerEntryPtr& otherEntry) override;
  bool RemoveEntry(const RecyclerEntryPtr& entry) override;
  bool RemoveEntries(const std::vector<RecyclerEntryPtr>& entries) override;
  void StartDisplay(std::optional<float> defaultScrollPosition = std::nullopt) override;
  // The viewport has its first size: a list made before the first layout had none and showed nothing; it
  // takes the size and, when started, lays itself out for it.
  void HandleViewportResized(host::Vec2 size);
  bool HasVisibleArea() const { return _visibleAreaSize.x > 0 && _visibleAreaSize.y > 0; }
  void PutEntryAsFirst(int entryIndex, bool animated) override;
  void PutEntryAsFirst(const RecyclerEntryPtr& entry, bool animated) override;
  void CenterOnEntry(int entryIndex, bool animated) override;
  void CenterOnEntry(const RecyclerEntryPtr& entry, bool animated) override;
  void DisableMasking() override { _view.DisableMasking(); }
  void DetachAllEntries() override;
  float GetScrollPosition() const override;
  void SetMagnetism(bool active) override;

  // RecyclerViewContract::Presenter
  void HandleScroll(float contentPosition, bool scrolledUp, bool manualInput) override;
  void OnScrollStart() override;
  void OnScrollEnd(float velocity) override;
  void Update(float deltaTime) override;

  // What a caller cannot see from outside: for tests and the benchmark.
  size_t EntryCount() const { return _entries.size(); }
  size_t GroupCount() const { return _groups.size(); }
  // Views made so far, bound or pooled.
  size_t ViewCount() const { return _viewsMade; }
  host::Vec2 EntryPosition(size_t index) const { return _positions.at(index); }
  host::Vec2 EntrySize(size_t index) const;
  bool Started() const { return _started; }
  ScrollMagnetismStatus MagnetismState() const { return _magnetismState; }
  const RecyclerEntryPtr& FocusedEntry() const { return _focusedEntry; }

 private:
  struct TypeInfo {
    EntryType type;
    host::Vec2 size;
    float spacing = 0;
    std::vector<host::Node*> pool;  // last in, first out
  };
  struct Item {
    RecyclableEntryPtr entry;
    TypeInfo* type;
  };
  struct GroupSpan {
    float start, end;  // along the axis, from the content's start
    size_t first, count;
  };

  TypeInfo& TypeOf(std::type_index type);
  Item MakeItem(std::type_index type, RecyclableEntryConfigPtr config, int id);
  std::optional<size_t> IndexOf(const RecyclerEntryPtr& entry) const;
  void Refresh();
  void CalculatePositions();
  // Binds the groups overlapping [from, to) along the axis and one hidden group on each side.
  void ShowWindow(float from, float to);
  void LoadEntry(Item& item, size_t index, bool visible);
  void UnloadEntry(Item& item);
  void SetGroupLoaded(size_t group, bool loaded, bool visible);
  void UnloadAll();
  float Axis(host::Vec2 v) const { return _direction == Direction::Vertical ? v.y : v.x; }
  float Cross(host::Vec2 v) const { return _direction == Direction::Vertical ? v.x : v.y; }
  float ContentLocalPosition() const;
  float AnchorMin() const;
  void SetAnchoredAlongAxis(float position);
  void MoveTo(float target);
  float CenteringTarget(size_t index) const;
  size_t LaidOutIndex(const RecyclerEntryPtr& entry) const;
  void ChooseTarget(float inertia);
  void ReachTarget();

  RecyclerViewContract::View& _view;
  host::Node& _root;
  host::Event<const RecyclerEntryPtr&> _focusChanged;
  std::vector<Item> _entries;
  std::vector<RecyclableEntryGroup> _entryGroups;
  std::vector<GroupSpan> _groups;
  std::vector<host::Vec2> _positions;
  std::map<std::type_index, TypeInfo> _types;
  // The bound groups [_loadedFirst, _loadedLast] and the visible ones among them; -1 when none.
  long _loadedFirst = -1, _loadedLast = -1, _visibleFirst = -1, _visibleLast = -1;
  size_t _viewsMade = 0;

  Direction _direction;
  int _entryGroupMaxCount;
  bool _magnetism;
  int _margin;
  bool _sideMargins;
  float _startMargin, _endMargin;
  bool _started = false;
  host::Vec2 _visibleAreaSize;

  MagnetismConfig _magnetismConfig;
  ScrollMagnetismStatus _magnetismState = ScrollMagnetismStatus::Off;
  std::optional<size_t> _magnetTarget;
  float _magnetTargetPosition = 0;
  RecyclerEntryPtr _focusedEntry;
};

}  // namespace QUV::Kit::UiKit::Recycler
