#include "host/ui/Layout.h"

#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/detail/System.h"

#include <cmath>
#include <functional>

namespace host::ui {

namespace {
int I(Axis a) { return static_cast<int>(a); }
float Along(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
RectTransform::Axis RtAxis(Axis a) {
  return a == Axis::Horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}
void Dirty(Component& c) { detail::MarkLayoutDirty(c.GetNode()); }
}  // namespace

void LayoutElement::SetIgnoreLayout(bool v) { _ignore = v, Dirty(*this); }
void LayoutElement::SetMin(Vec2 v) { _min = v, Dirty(*this); }
void LayoutElement::SetPreferred(Vec2 v) { _preferred = v, Dirty(*this); }
void LayoutElement::SetFlexible(Vec2 v) { _flexible = v, Dirty(*this); }

LayoutSizes SizesOf(Node& node, Axis axis) {
  LayoutSizes s;
  if (auto* group = node.GetComponent<LayoutGroup>(); group && group->Enabled()) {
    s = group->Measure(axis);
  } else if (auto* g = node.GetComponent<Graphic>(); g && g->Enabled()) {
    Vec2 p = g->PreferredSize(node.Rect().rect().width);
    s.preferred = Along(p, axis);
  }
  if (auto* e = node.GetComponent<LayoutElement>(); e && e->Enabled()) {
    if (float v = Along(e->min(), axis); v >= 0) s.min = v;
    if (float v = Along(e->preferred(), axis); v >= 0) s.preferred = v;
    if (float v = Along(e->flexible(), axis); v >= 0) s.flexible = v;
  }
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

// --- LayoutGroup ---------------------------------------------------------------------------------------

void LayoutGroup::SetPadding(Padding p) { _padding = p, MarkDirty(); }
void LayoutGroup::SetSpacing(float s) { _spacing = s, MarkDirty(); }
void LayoutGroup::SetChildAlignment(Alignment a) { _alignment = a, MarkDirty(); }
void LayoutGroup::SetControlChildSize(bool w, bool h) { _controlSize[0] = w, _controlSize[1] = h, MarkDirty(); }
void LayoutGroup::SetChildForceExpand(bool w, bool h) { _expand[0] = w, _expand[1] = h, MarkDirty(); }
void LayoutGroup::SetReverseArrangement(bool r) { _reverse = r, MarkDirty(); }
void LayoutGroup::MarkDirty() { Dirty(*this); }

void LayoutGroup::OnEnable() {
  detail::Add(detail::Reg().layouts, this);
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  if (auto* r = detail::TryReg()) {
    detail::Remove(r->layouts, this);
    detail::MarkLayoutDirty(GetNode());
  }
}

void LayoutGroup::OnRectChanged() {
  Vec2 size = Rect().rect().Size();
  if (size == _lastSize) return;
  _lastSize = size;
  MarkDirty();
}

std::vector<Node*> LayoutGroup::Children() const {
  std::vector<Node*> out;
  Node& n = GetNode();
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    Node& c = n.Child(i);
    if (!c.ActiveSelf() || c.Destroyed()) continue;
    if (auto* e = c.GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout()) continue;
    out.push_back(&c);
  }
  if (_reverse) std::reverse(out.begin(), out.end());
  return out;
}

float LayoutGroup::AlignmentFraction(Axis axis) const {
  int a = static_cast<int>(_alignment);
  return static_cast<float>(axis == Axis::Horizontal ? a % 3 : a / 3) * 0.5f;
}

void LayoutGroup::Place(Node& child, Axis axis, float pos, float size) {
  RectTransform& rt = child.Rect();
  Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), ap = rt.anchoredPosition(), sd = rt.sizeDelta();
  Vec2 pivot = rt.pivot();
  if (axis == Axis::Horizontal) {
    amin.x = amax.x = 0;
    sd.x = size;
    ap.x = pos + size * pivot.x;
  } else {
    amin.y = amax.y = 1;
    sd.y = size;
    ap.y = -pos - size * (1 - pivot.y);
  }
  rt.SetAnchors(amin, amax);
  rt.SetSizeDelta(sd);
  rt.SetAnchoredPosition(ap);
}

// --- rows and columns ----------------------------------------------------------------------------------

namespace {
struct ChildSize {
  Node* node;
  LayoutSizes s;
};
}  // namespace

LayoutSizes LinearLayoutGroup::Measure(Axis axis) {
  auto kids = Children();
  bool main = axis == _main;
  float pad = axis == Axis::Horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  LayoutSizes total;
  for (Node* c : kids) {
    LayoutSizes s = SizesOf(*c, axis);
    if (!_controlSize[I(axis)]) {
      float own = Along(c->Rect().rect().Size(), axis);
      s.min = s.preferred = own;
    }
    if (_expand[I(axis)]) s.flexible = std::max(s.flexible, 1.f);
    if (main) {
      total.min += s.min, total.preferred += s.preferred, total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min), total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (main && kids.size() > 1) {
    float gaps = _spacing * static_cast<float>(kids.size() - 1);
    total.min += gaps, total.preferred += gaps;
  }
  total.min += pad, total.preferred += pad;
  return total;
}

void LinearLayoutGroup::Arrange(Axis axis) {
  auto kids = Children();
  if (kids.empty()) return;
  float size = Along(Rect().rect().Size(), axis);
  float start = axis == Axis::Horizontal ? _padding.left : _padding.top;
  float avail = size - (axis == Axis::Horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom);
  bool control = _controlSize[I(axis)];
  std::vector<ChildSize> sizes;
  for (Node* c : kids) {
    LayoutSizes s = SizesOf(*c, axis);
    if (!control) s.min = s.preferred = Along(c->Rect().rect().Size(), axis);
    if (_expand[I(axis)]) s.flexible = std::max(s.flexible, 1.f);
    sizes.push_back({c, s});
  }
  if (axis != _main) {
    for (auto& [c, s] : sizes) {
      float childSize =
          control ? (s.flexible > 0 ? avail : std::clamp(s.preferred, s.min, std::max(avail, s.min))) : s.preferred;
      Place(*c, axis, start + (avail - childSize) * AlignmentFraction(axis), childSize);
    }
    return;
  }
  float gaps = _spacing * static_cast<float>(kids.size() - 1);
  float minSum = 0, prefSum = 0, flexSum = 0;
  for (auto& cs : sizes) minSum += cs.s.min, prefSum += cs.s.preferred, flexSum += cs.s.flexible;
  float room = avail - gaps;
  // Between the minimum and the preferred sum, sizes blend; past the preferred sum, spare room goes to the
  // flexible children by weight.
  float blend = prefSum > minSum ? std::clamp((room - minSum) / (prefSum - minSum), 0.f, 1.f) : 1.f;
  float spare = flexSum > 0 ? std::max(0.f, room - prefSum) : 0.f;
  float used = 0;
  std::vector<float> slots;
  for (auto& cs : sizes) {
    float slot = cs.s.min + (cs.s.preferred - cs.s.min) * blend;
    if (flexSum > 0) slot += spare * cs.s.flexible / flexSum;
    slots.push_back(slot);
    used += slot;
  }
  float pos = start + std::max(0.f, room - used) * AlignmentFraction(axis);
  for (size_t i = 0; i < sizes.size(); ++i) {
    float childSize = control ? slots[i] : sizes[i].s.preferred;
    Place(*sizes[i].node, axis, pos + (slots[i] - childSize) * AlignmentFraction(axis), childSize);
    pos += slots[i] + _spacing;
  }
}

// --- grid ----------------------------------------------------------------------------------------------

void GridLayoutGroup::SetCellSize(Vec2 size) { _cell = size, MarkDirty(); }
void GridLayoutGroup::SetGridSpacing(Vec2 spacing) { _gap = spacing, MarkDirty(); }
void GridLayoutGroup::SetConstraint(Constraint c, int count) {
  _constraint = c, _count = std::max(1, count), MarkDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis axis) { _start = axis, MarkDirty(); }

int GridLayoutGroup::Columns() const {
  int n = static_cast<int>(Children().size());
  switch (_constraint) {
    case Constraint::FixedColumnCount:
      return _count;
    case Constraint::FixedRowCount:
      return std::max(1, (n + _count - 1) / _count);
    case Constraint::Flexible:
      break;
  }
  float width = Rect().rect().width - _padding.left - _padding.right;
  return std::max(1, static_cast<int>(std::floor((width + _gap.x + 0.001f) / (_cell.x + _gap.x))));
}

int GridLayoutGroup::Rows(int count) const {
  if (_constraint == Constraint::FixedRowCount) return _count;
  int cols = Columns();
  return std::max(1, (count + cols - 1) / cols);
}

LayoutSizes GridLayoutGroup::Measure(Axis axis) {
  int n = static_cast<int>(Children().size());
  LayoutSizes s;
  if (axis == Axis::Horizontal) {
    int cols = _constraint == Constraint::Flexible ? std::max(1, static_cast<int>(std::ceil(std::sqrt(n)))) : Columns();
    float pad = _padding.left + _padding.right;
    s.min = (_constraint == Constraint::Flexible ? _cell.x : cols * _cell.x + (cols - 1) * _gap.x) + pad;
    s.preferred = cols * _cell.x + (cols - 1) * _gap.x + pad;
  } else {
    int rows = Rows(n);
    s.min = s.preferred = rows * _cell.y + (rows - 1) * _gap.y + _padding.top + _padding.bottom;
  }
  return s;
}

void GridLayoutGroup::Arrange(Axis axis) {
  auto kids = Children();
  if (kids.empty()) return;
  int n = static_cast<int>(kids.size());
  int cols = Columns(), rows = Rows(n);
  if (_start == StartAxis::Vertical && _constraint != Constraint::FixedColumnCount) {
    rows = _constraint == Constraint::FixedRowCount ? _count : std::max(1, (n + cols - 1) / cols);
    cols = std::max(1, (n + rows - 1) / rows);
  }
  bool horizontal = axis == Axis::Horizontal;
  float size = Along(Rect().rect().Size(), axis);
  float start = horizontal ? _padding.left : _padding.top;
  float avail = size - (horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom);
  int along = horizontal ? std::min(cols, n) : rows;
  float cell = horizontal ? _cell.x : _cell.y, gap = horizontal ? _gap.x : _gap.y;
  float used = along * cell + (along - 1) * gap;
  float origin = start + (avail - used) * AlignmentFraction(axis);
  for (int i = 0; i < n; ++i) {
    int col = _start == StartAxis::Horizontal ? i % cols : i / rows;
    int row = _start == StartAxis::Horizontal ? i / cols : i % rows;
    int index = horizontal ? col : row;
    Place(*kids[i], axis, origin + index * (cell + gap), cell);
  }
}

// --- fitters -------------------------------------------------------------------------------------------

void ContentSizeFitter::SetFit(Fit h, Fit v) {
  _fit[0] = h, _fit[1] = v;
  Dirty(*this);
}

void ContentSizeFitter::OnEnable() { Dirty(*this); }

void AspectRatioFitter::SetMode(Mode mode) {
  _mode = mode;
  Apply();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  _ratio = ratio > 0 ? ratio : 1;
  Apply();
}

void AspectRatioFitter::OnEnable() { Apply(); }
void AspectRatioFitter::OnRectChanged() { Apply(); }

void AspectRatioFitter::Apply() {
  if (_applying || _mode == Mode::None) return;
  _applying = true;
  RectTransform& rt = Rect();
  host::Rect r = rt.rect();
  Node* parent = GetNode().Parent();
  Vec2 ps = parent ? parent->Rect().rect().Size() : r.Size();
  switch (_mode) {
    case Mode::WidthControlsHeight:
      rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / _ratio);
      break;
    case Mode::HeightControlsWidth:
      rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * _ratio);
      break;
    case Mode::FitInParent:
    case Mode::EnvelopeParent: {
      bool widthLimits = (ps.x / ps.y < _ratio) == (_mode == Mode::FitInParent);
      Vec2 size = widthLimits ? Vec2{ps.x, ps.x / _ratio} : Vec2{ps.y * _ratio, ps.y};
      rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rt.SetAnchoredPosition({0, 0});
      rt.SetSizeDelta(size);
      break;
    }
    case Mode::None:
      break;
  }
  _applying = false;
}

// --- copies of the look ---

std::unique_ptr<Component> LayoutElement::Clone() const {
  auto c = std::make_unique<LayoutElement>();
  c->_ignore = _ignore, c->_min = _min, c->_preferred = _preferred, c->_flexible = _flexible;
  return c;
}

void LayoutGroup::CopySettings(const LayoutGroup& o) {
  _padding = o._padding, _spacing = o._spacing, _alignment = o._alignment, _reverse = o._reverse;
  _controlSize[0] = o._controlSize[0], _controlSize[1] = o._controlSize[1];
  _expand[0] = o._expand[0], _expand[1] = o._expand[1];
}

std::unique_ptr<Component> LinearLayoutGroup::Clone() const {
  std::unique_ptr<LinearLayoutGroup> c;
  if (_main == Axis::Horizontal)
    c = std::make_unique<HorizontalLayoutGroup>();
  else
    c = std::make_unique<VerticalLayoutGroup>();
  c->CopySettings(*this);
  return c;
}

std::unique_ptr<Component> GridLayoutGroup::Clone() const {
  auto c = std::make_unique<GridLayoutGroup>();
  c->CopySettings(*this);
  c->_cell = _cell, c->_gap = _gap, c->_constraint = _constraint, c->_count = _count, c->_start = _start;
  return c;
}

std::unique_ptr<Component> ContentSizeFitter::Clone() const {
  auto c = std::make_unique<ContentSizeFitter>();
  c->_fit[0] = _fit[0], c->_fit[1] = _fit[1];
  return c;
}

std::unique_ptr<Component> AspectRatioFitter::Clone() const {
  auto c = std::make_unique<AspectRatioFitter>();
  c->_mode = _mode, c->_ratio = _ratio;
  return c;
}

// --- the pass ------------------------------------------------------------------------------------------

namespace {
uint64_t Signature(const Node& n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    const Node& c = n.Child(i);
    if (!c.ActiveSelf() || c.Destroyed()) continue;
    h = (h ^ reinterpret_cast<uintptr_t>(&c)) * 1099511628211ull;
  }
  return h;
}

void Pass(Node& node, Axis axis) {
  if (!node.ActiveInHierarchy() || node.Destroyed()) return;
  if (auto* fit = node.GetComponent<ContentSizeFitter>(); fit && fit->Enabled()) {
    auto mode = fit->fit(axis);
    if (mode != ContentSizeFitter::Fit::Unconstrained) {
      LayoutSizes s = SizesOf(node, axis);
      node.Rect().SetSizeWithCurrentAnchors(RtAxis(axis),
                                            mode == ContentSizeFitter::Fit::MinSize ? s.min : s.preferred);
    }
  }
  if (auto* group = node.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange(axis);
  if (axis == Axis::Vertical)
    if (auto* aspect = node.GetComponent<AspectRatioFitter>(); aspect && aspect->Enabled()) aspect->Apply();
  for (size_t i = 0; i < node.ChildCount(); ++i) Pass(node.Child(i), axis);
}
}  // namespace

namespace {
bool Controls(const Node& n) {
  auto* g = n.GetComponent<LayoutGroup>();
  auto* f = n.GetComponent<ContentSizeFitter>();
  return (g && g->Enabled()) || (f && f->Enabled());
}
}  // namespace

std::vector<Node*> DirtyLayoutRoots() {
  auto& reg = detail::Reg();
  for (LayoutGroup* g : reg.layouts) {
    uint64_t sig = Signature(g->GetNode());
    if (sig != g->_signature) g->_signature = sig, reg.dirtyLayouts.emplace_back(&g->GetNode());
  }
  std::vector<Node*> roots;
  for (auto& ref : reg.dirtyLayouts) {
    Node* n = ref.Get();
    if (!n || !n->ActiveInHierarchy()) continue;
    // Sizes flow down from the outermost layout the node takes part in, so that is where rebuilding starts.
    while (n->Parent() && Controls(*n->Parent())) n = n->Parent();
    if (std::find(roots.begin(), roots.end(), n) == roots.end()) roots.push_back(n);
  }
  reg.dirtyLayouts.clear();
  // A root inside another root's subtree is rebuilt with it.
  std::erase_if(roots, [&](Node* n) {
    for (Node* p = n->Parent(); p; p = p->Parent())
      if (std::find(roots.begin(), roots.end(), p) != roots.end()) return true;
    return false;
  });
  return roots;
}

void RunLayout(Node& root) {
  Pass(root, Axis::Horizontal);
  Pass(root, Axis::Vertical);
}

void RebuildLayoutNow(Node& node) {
  Node* start = &node;
  while (start->Parent() && Controls(*start->Parent())) start = start->Parent();
  // Twice: a fitter's new size can change what its parent measures.
  for (int round = 0; round < 2; ++round) RunLayout(*start);
  Node* root = &node;
  while (root->Parent()) root = root->Parent();
  UpdateRects(*root);
}

}  // namespace host::ui
