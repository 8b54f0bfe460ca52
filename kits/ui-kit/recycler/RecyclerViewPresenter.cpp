#include "kits/ui-kit/recycler/RecyclerViewPresenter.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"

#include <algorithm>
#include <cmath>

namespace QUV::Kit::UiKit::Recycler {

using host::Vec2;

namespace {
// Cells that fit exactly must not spill into a new row through rounding of the spacing.
constexpr float FitTolerance = 0.001f;
}  // namespace

RecyclerViewPresenter::RecyclerViewPresenter(RecyclerViewContract::View& view, const RecyclerSettings& settings)
    : _view(view),
      _root(view.GetVisibleRoot()),
      _direction(settings.direction),
      _entryGroupMaxCount(settings.maxElementsPerEntryGroup),
      _magnetism(settings.magnetism),
      _margin(settings.margin),
      _sideMargins(settings.sideMargins),
      _startMargin(static_cast<float>(settings.startMargin)),
      _endMargin(static_cast<float>(settings.endMargin)),
      _magnetismConfig(settings.magnetismConfig) {}

void RecyclerViewPresenter::Configure(const EntryType& entryType) {
  if (_types.contains(entryType.type)) return;
  if (!entryType.view || !entryType.create) throw host::ArgumentError("An entry type needs a template and a maker");
  TypeInfo info{entryType, {}, 0, {}};
  _visibleAreaSize = _view.GetRecyclerSize();

  // A template states its size, or one copy is measured and kept as the type's first pooled view.
  host::NodePtr built = entryType.view();
  Vec2 delta = built->Rect().sizeDelta();
  host::Node& copy = _root.AddChild(std::move(built));
  ++_viewsMade;
  copy.SetActive(false);
  copy.Rect().SetPivot({0, 1});
  if (delta.x > 0.1f && delta.y > 0.1f) {
    info.size = delta;
  } else {
    host::Rect r = copy.Rect().rect();
    info.size = {r.width, r.height};
  }
  copy.Rect().SetAnchors({0, 1}, {0, 1});
  copy.Rect().SetSizeDelta(info.size);
  info.pool.push_back(&copy);

  float across = Cross(_visibleAreaSize), cell = Cross(info.size);
  float step = cell + static_cast<float>(_margin);
  if (step != 0) {
    int n = static_cast<int>(std::floor((across - cell) / step)) + 1;
    if (_entryGroupMaxCount > 0 && _entryGroupMaxCount < n) n = _entryGroupMaxCount;
    n = std::max(n, 1);
    int gaps = _sideMargins ? n + 1 : n - 1;
    info.spacing = gaps >= 1 ? (across - cell * static_cast<float>(n)) / static_cast<float>(gaps) : 0;
  }
  if (_magnetism && _magnetismConfig.AutomaticCenteredExtremities)
    _startMargin = _endMargin = (Axis(_visibleAreaSize) - Axis(info.size)) / 2;
  _types.emplace(entryType.type, std::move(info));
}

RecyclerViewPresenter::TypeInfo& RecyclerViewPresenter::TypeOf(std::type_index type) {
  auto it = _types.find(type);
  if (it == _types.end()) throw host::ArgumentError("No template is registered for this entry type");
  return it->second;
}

RecyclerViewPresenter::Item RecyclerViewPresenter::MakeItem(std::type_index type, RecyclableEntryConfigPtr config,
                                                            int id) {
  TypeInfo& info = TypeOf(type);
  RecyclableEntryPtr entry = info.type.create();
  entry->UpdateData(std::move(config), id);
  return {std::move(entry), &info};
}

RecyclerEntryPtr RecyclerViewPresenter::AddEntry(std::type_index entryType, RecyclableEntryConfigPtr entryConfig) {
  _entries.push_back(MakeItem(entryType, std::move(entryConfig), static_cast<int>(_entries.size())));
  RecyclerEntryPtr handle = _entries.back().entry;
  if (_started) Refresh();
  return handle;
}

std::vector<RecyclerEntryPtr> RecyclerViewPresenter::AddMultipleEntries(
    std::type_index entryType, const std::vector<RecyclableEntryConfigPtr>& configs) {
  // One layout for the whole batch: a relayout per entry would make filling a started list quadratic.
  bool started = std::exchange(_started, false);
  std::vector<RecyclerEntryPtr> handles;
  handles.reserve(configs.size());
  try {
    for (const auto& config : configs) handles.push_back(AddEntry(entryType, config));
  } catch (...) {
    _started = started;
    throw;
  }
  _started = started;
  if (_started) Refresh();
  return handles;
}

RecyclerEntryPtr RecyclerViewPresenter::InsertEntry(std::type_index entryType, RecyclableEntryConfigPtr entryConfig,
                                                    size_t index) {
  if (index >= _entries.size()) return AddEntry(entryType, std::move(entryConfig));
  Item item = MakeItem(entryType, std::move(entryConfig), static_cast<int>(index));
  RecyclerEntryPtr handle = item.entry;
  _entries.insert(_entries.begin() + static_cast<long>(index), std::move(item));
  for (size_t i = index + 1; i < _entries.size(); ++i) _entries[i].entry->UpdateID(static_cast<int>(i));
  if (_started) Refresh();
  return handle;
}

RecyclerEntryPtr RecyclerViewPresenter::InsertEntryAfter(std::type_index entryType,
                                                         RecyclableEntryConfigPtr entryConfig,
                                                         const RecyclerEntryPtr& otherEntry) {
  auto at = IndexOf(otherEntry);
  return InsertEntry(entryType, std::move(entryConfig), at ? *at + 1 : _entries.size());
}

RecyclerEntryPtr RecyclerViewPresenter::InsertEntryBefore(std::type_index entryType,
                                                          RecyclableEntryConfigPtr entryConfig,
                                                          const RecyclerEntryPtr& otherEntry) {
  auto at = IndexOf(otherEntry);
  return InsertEntry(entryType, std::move(entryConfig), at ? *at : _entries.size());
}

std::optional<size_t> RecyclerViewPresenter::IndexOf(const RecyclerEntryPtr& entry) const {
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].entry == entry) return i;
  return std::nullopt;
}

bool RecyclerViewPresenter::RemoveEntry(const RecyclerEntryPtr& entry) {
  auto at = IndexOf(entry);
  if (at) {
    if (_entries[*at].entry->State() != RecyclingState::Unloaded) UnloadEntry(_entries[*at]);
    _entries.erase(_entries.begin() + static_cast<long>(*at));
  }
  if (_started) Refresh();
  return at.has_value();
}

bool RecyclerViewPresenter::RemoveEntries(const std::vector<RecyclerEntryPtr>& entries) {
  bool all = true;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    auto at = IndexOf(*it);
    if (!at) {
      all = false;
      continue;
    }
    if (_entries[*at].entry->State() != RecyclingState::Unloaded) UnloadEntry(_entries[*at]);
    _entries.erase(_entries.begin() + static_cast<long>(*at));
  }
  if (_started) Refresh();
  return all;
}

void RecyclerViewPresenter::Refresh() {
  UnloadAll();
  _groups.clear();
  _entryGroups.clear();
  _positions.clear();
  _root.Rect().SetAnchoredPosition({0, 0});
  CalculatePositions();
}

void RecyclerViewPresenter::CalculatePositions() {
  UnloadAll();
  _groups.clear();
  _entryGroups.clear();
  _positions.assign(_entries.size(), {});
  float across = Cross(_visibleAreaSize);
  float s = _startMargin, e = _startMargin, filled = 0;
  size_t count = 0;
  TypeInfo* current = nullptr;
  for (size_t i = 0; i < _entries.size(); ++i) {
    Item& item = _entries[i];
    float main = Axis(item.type->size), cross = Cross(item.type->size), spacing = item.type->spacing;
    float side = _sideMargins ? spacing : 0;
    bool opens = !current || item.type != current || filled + cross + spacing > across + FitTolerance ||
                 (_entryGroupMaxCount > 0 && count >= static_cast<size_t>(_entryGroupMaxCount));
    float offset;
    if (opens) {
      if (current) s = e + static_cast<float>(_margin);
      e = s + main;
      filled = cross + side;
      count = 1;
      current = item.type;
      offset = side;
      _groups.push_back({s, e, i, 1});
      _entryGroups.emplace_back(static_cast<int>(_entryGroups.size()));
    } else {
      offset = filled + spacing;
      filled += cross + spacing;
      ++count;
      ++_groups.back().count;
    }
    _entryGroups.back().Add(item.entry);
    _positions[i] = _direction == Direction::Vertical ? Vec2{offset, -s} : Vec2{s, -offset};
  }

  host::RectTransform& content = _root.Rect();
  float length = _groups.empty() ? _endMargin : _groups.back().start + Axis(_entries.back().type->size) + _endMargin;
  Vec2 size = content.sizeDelta();
  (_direction == Direction::Vertical ? size.y : size.x) = length;
  content.SetSizeDelta(size);
  ShowWindow(0, Axis(_visibleAreaSize));
  content.SetAnchoredPosition(_direction == Direction::Vertical ? Vec2{0, 1} : Vec2{1, 0});
}

void RecyclerViewPresenter::ShowWindow(float from, float to) {
  long n = static_cast<long>(_groups.size());
  // Groups are laid out one after the other, so both their starts and their ends grow along the list.
  auto firstIt =
      std::upper_bound(_groups.begin(), _groups.end(), from, [](float v, const GroupSpan& g) { return v < g.end; });
  auto lastIt =
      std::lower_bound(_groups.begin(), _groups.end(), to, [](const GroupSpan& g, float v) { return g.start < v; });
  long first = firstIt - _groups.begin(), last = (lastIt - _groups.begin()) - 1;
  long lo = std::max(0L, first - 1), hi = std::min(n - 1, last + 1);
  if (n == 0) lo = 0, hi = -1;

  // Unbind first, so the pools hold the views the newly shown groups will take.
  if (_loadedFirst >= 0)
    for (long g = _loadedFirst; g <= _loadedLast; ++g)
      if (g < lo || g > hi) SetGroupLoaded(static_cast<size_t>(g), false, false);
  for (long g = lo; g <= hi; ++g) {
    bool visible = g >= first && g <= last;
    bool loaded = _loadedFirst >= 0 && g >= _loadedFirst && g <= _loadedLast;
    bool wasVisible = loaded && g >= _visibleFirst && g <= _visibleLast && _visibleFirst >= 0;
    if (!loaded)
      SetGroupLoaded(static_cast<size_t>(g), true, visible);
    else if (visible != wasVisible)
      _entryGroups[static_cast<size_t>(g)].SetVisible(visible);
  }
  _loadedFirst = lo <= hi ? lo : -1;
  _loadedLast = lo <= hi ? hi : -1;
  _visibleFirst = first <= last ? first : -1;
  _visibleLast = first <= last ? last : -1;
}

void RecyclerViewPresenter::SetGroupLoaded(size_t group, bool loaded, bool visible) {
  const GroupSpan& span = _groups[group];
  for (size_t i = span.first; i < span.first + span.count; ++i) {
    if (loaded)
      LoadEntry(_entries[i], i, visible);
    else
      UnloadEntry(_entries[i]);
  }
}

void RecyclerViewPresenter::LoadEntry(Item& item, size_t index, bool visible) {
  host::Node* view;
  if (!item.type->pool.empty()) {
    view = item.type->pool.back();
    item.type->pool.pop_back();
  } else {
    view = &_root.AddChild(item.type->type.view());
    ++_viewsMade;
    view->SetActive(false);
    view->Rect().SetPivot({0, 1});
    view->Rect().SetAnchors({0, 1}, {0, 1});
    view->Rect().SetSizeDelta(item.type->size);
  }
  view->Rect().SetAnchoredPosition(_positions[index]);
  // Its components are created before the entry fills it.
  view->SetActive(true);
  item.entry->Load(*view);
  item.entry->SetVisible(visible);
}

void RecyclerViewPresenter::UnloadEntry(Item& item) {
  if (host::Node* view = item.entry->Unload()) {
    view->SetActive(false);
    item.type->pool.push_back(view);
  }
}

void RecyclerViewPresenter::UnloadAll() {
  for (auto& item : _entries)
    if (item.entry->State() != RecyclingState::Unloaded) UnloadEntry(item);
  _loadedFirst = _loadedLast = _visibleFirst = _visibleLast = -1;
}

void RecyclerViewPresenter::StartDisplay(std::optional<float> defaultScrollPosition) {
  _root.Rect().SetPivot({0, 1});
  CalculatePositions();
  if (defaultScrollPosition) {
    float noted = GetScrollPosition();
    float p = *defaultScrollPosition;
    SetAnchoredAlongAxis(p);
    bool further = _direction == Direction::Vertical ? p > noted : p < noted;
    HandleScroll(ContentLocalPosition() - _view.GetRecyclerOffset(), further, false);
  }
  if (_magnetism) {
    if (!_focusedEntry && !_entries.empty()) {
      _focusedEntry = _entries.front().entry;
      _focusChanged.Raise(_focusedEntry);
    }
    _magnetismState = ScrollMagnetismStatus::Snapped;
  } else {
    _magnetismState = ScrollMagnetismStatus::Off;
  }
  _started = true;
}

void RecyclerViewPresenter::HandleViewportResized(host::Vec2 size) {
  if (HasVisibleArea() || size.x <= 0 || size.y <= 0) return;
  _visibleAreaSize = size;
  if (_started) CalculatePositions();
}

void RecyclerViewPresenter::HandleScroll(float contentPosition, bool, bool) {
  float visible = Axis(_visibleAreaSize);
  if (_direction == Direction::Vertical)
    ShowWindow(contentPosition, contentPosition + visible);
  else
    ShowWindow(-contentPosition - visible, -contentPosition);
}

void RecyclerViewPresenter::DetachAllEntries() {
  UnloadAll();
  _entries.clear();
  _groups.clear();
  _entryGroups.clear();
  _positions.clear();
  _started = false;
  host::RectTransform& content = _root.Rect();
  Vec2 size = content.sizeDelta();
  (_direction == Direction::Vertical ? size.y : size.x) = 0;
  content.SetSizeDelta(size);
  content.SetAnchoredPosition(_direction == Direction::Vertical ? Vec2{0, 1} : Vec2{1, 0});
}

Vec2 RecyclerViewPresenter::EntrySize(size_t index) const { return _entries.at(index).type->size; }

float RecyclerViewPresenter::GetScrollPosition() const { return Axis(_root.Rect().anchoredPosition()); }

float RecyclerViewPresenter::ContentLocalPosition() const {
  const host::RectTransform& c = _root.Rect();
  host::Node* parent = _root.Parent();
  host::Rect pr = parent ? parent->Rect().rect() : host::Rect{};
  Vec2 reference = c.anchorMin() + (c.anchorMax() - c.anchorMin()) * c.pivot();
  return Axis(pr.Min() + reference * pr.Size() + c.anchoredPosition());
}

float RecyclerViewPresenter::AnchorMin() const { return Axis(_root.Rect().anchorMin()); }

void RecyclerViewPresenter::SetAnchoredAlongAxis(float position) {
  _root.Rect().SetAnchoredPosition(_direction == Direction::Vertical ? Vec2{0, position} : Vec2{position, 0});
}

void RecyclerViewPresenter::MoveTo(float target) {
  if (std::abs(GetScrollPosition() - target) < _magnetismConfig.ClampEndTolerance) return;
  SetAnchoredAlongAxis(target);
}

size_t RecyclerViewPresenter::LaidOutIndex(const RecyclerEntryPtr& entry) const {
  auto at = IndexOf(entry);
  if (!at || *at >= _positions.size()) throw host::ArgumentError("The entry is not laid out in this list");
  return *at;
}

float RecyclerViewPresenter::CenteringTarget(size_t index) const {
  float v = Axis(_visibleAreaSize), a = AnchorMin();
  Vec2 p = _positions[index], size = _entries[index].type->size;
  return _direction == Direction::Vertical ? v * (0.5f - a) - p.y + size.y / 2 : v * (0.5f - a) - p.x - size.x / 2;
}

void RecyclerViewPresenter::PutEntryAsFirst(int entryIndex, bool) {
  if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= _positions.size()) return;
  float v = Axis(_visibleAreaSize), a = AnchorMin();
  Vec2 p = _positions[static_cast<size_t>(entryIndex)];
  MoveTo(_direction == Direction::Vertical ? v * (1 - a) - p.y - _startMargin : _startMargin - p.x - v * a);
}

void RecyclerViewPresenter::PutEntryAsFirst(const RecyclerEntryPtr& entry, bool animated) {
  PutEntryAsFirst(static_cast<int>(LaidOutIndex(entry)), animated);
}

void RecyclerViewPresenter::CenterOnEntry(int entryIndex, bool) {
  if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= _positions.size()) return;
  MoveTo(CenteringTarget(static_cast<size_t>(entryIndex)));
}

void RecyclerViewPresenter::CenterOnEntry(const RecyclerEntryPtr& entry, bool animated) {
  CenterOnEntry(static_cast<int>(LaidOutIndex(entry)), animated);
}

}  // namespace QUV::Kit::UiKit::Recycler
