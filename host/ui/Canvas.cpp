/*
 * Works out how many window pixels a canvas unit covers and converts points and rectangles between
 * the two spaces. FitToScreen stores the scale on a parentless canvas and sizes its rectangle to
 * match; nested canvases and the conversion functions then look that scale up through RootOf. It
 * therefore has to run after a change of window size before conversions are right. Setters that
 * affect the picture report the change through detail::MarkChanged.
 */
#include "host/ui/Canvas.h"

#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/ui/detail/System.h"

#include <cmath>

namespace host::ui {

void CanvasScaler::SetReferenceResolution(Vec2 size) {
  _reference = size;
  detail::MarkChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  _match = std::clamp(match, 0.f, 1.f);
  detail::MarkChanged();
}

void CanvasScaler::SetScaleFactor(float factor) {
  _constant = factor > 0 ? factor : 1;
  detail::MarkChanged();
}

float CanvasScaler::ScaleFor(Vec2 window) const {
  if (_reference.x <= 0 || _reference.y <= 0) return _constant;
  if (window.x <= 0 || window.y <= 0) return 1;
  // Blending in log space keeps a 2x wider window and a 2x taller one symmetric around match 0.5.
  float logW = std::log2(window.x / _reference.x), logH = std::log2(window.y / _reference.y);
  // With the default reference of 1242 x 2208, a 621 x 2208 window gives logs of -1 and 0; match
  // 0.5 takes -0.5, a scale of about 0.71.
  return std::exp2(logW + (logH - logW) * _match);
}

void Canvas::SetSortingOrder(int order) {
  // A canvas given an order of its own sorts by it, also when it lies under another canvas.
  _override = true;
  if (_sortingOrder == order) return;
  _sortingOrder = order;
  detail::MarkChanged();
}

void Canvas::SetOverrideSorting(bool value) {
  if (_override == value) return;
  _override = value;
  detail::MarkChanged();
}

bool Canvas::IsRoot() const { return GetNode().Parent() == nullptr || RootOf(GetNode()) == this; }

// The walk goes on to the top instead of stopping at the first hit, so the outermost enabled
// canvas wins. The node itself counts.
Canvas* Canvas::RootOf(const Node& node) {
  Canvas* found = nullptr;
  for (const Node* n = &node; n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) found = c;
  return found;
}

float Canvas::ScaleFactor() const {
  Canvas* root = RootOf(GetNode());
  return root && root != this ? root->_scale : _scale;
}

host::Rect Canvas::SafeArea() const {
  const ScreenInfo& s = Host::Current().Screen();
  float k = ScaleFactor();
  // Window pixels are y down; canvas units y up.
  float bottom = static_cast<float>(s.height - (s.safeY + s.safeHeight));
  // In a window 2000 high with safeY 120 and safeHeight 1800, 80 pixels remain below, which is 40
  // units at scale 2.
  return {s.safeX / k, bottom / k, s.safeWidth / k, s.safeHeight / k};
}

void Canvas::FitToScreen() {
  if (GetNode().Parent()) return;
  const ScreenInfo& s = Host::Current().Screen();
  Vec2 window{static_cast<float>(s.width), static_cast<float>(s.height)};
  auto* scaler = GetNode().GetComponent<CanvasScaler>();
  float k = scaler ? scaler->ScaleFor(window) : 1.f;
  // Written as a negation so that a NaN scale is replaced too; the division below needs a positive
  // one.
  if (!(k > 0)) k = 1;
  _scale = k;
  Rect().SetRootRect(window / k);
}

void Canvas::OnEnable() {
  // Taken anew on each enable, so a canvas that is switched off and on moves behind the others in
  // registration order.
  _sequence = detail::Reg().nextSequence++;
  detail::Add(detail::Reg().canvases, this);
  detail::Reg().layoutDirty = true;
  detail::MarkChanged();
}

void Canvas::OnDisable() {
  if (auto* r = detail::TryReg()) detail::Remove(r->canvases, this);
  detail::MarkChanged();
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  if (_alpha == alpha) return;
  _alpha = alpha;
  detail::MarkChanged();
}

// A single enabled group that is not interactable blocks everything below it, whatever nearer
// groups say. Disabled groups are passed over.
bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->_interactable) return false;
  return true;
}

void RectMask::SetCorners(Corners corners) {
  _corners = corners;
  detail::MarkChanged();
}

void RectMask::OnEnable() { detail::MarkChanged(); }
void RectMask::OnDisable() { detail::MarkChanged(); }

namespace {
float WindowHeight() { return static_cast<float>(Host::Current().Screen().height); }
}  // namespace

Vec2 LocalToScreen(const RectTransform& rect, Vec2 local) {
  Canvas* canvas = Canvas::RootOf(rect.GetNode());
  float k = canvas ? canvas->ScaleFactor() : 1.f;
  Vec2 world = rect.LocalToWorld().Apply(local);
  // Scaling comes before the flip: at scale 2 in a window 1000 high, world y 100 lands on pixel
  // row 800. ScreenToLocal undoes the steps in reverse.
  return {world.x * k, WindowHeight() - world.y * k};
}

Vec2 ScreenToLocal(const RectTransform& rect, Vec2 pixel) {
  Canvas* canvas = Canvas::RootOf(rect.GetNode());
  float k = canvas ? canvas->ScaleFactor() : 1.f;
  Vec2 world{pixel.x / k, (WindowHeight() - pixel.y) / k};
  return rect.WorldToLocal(world);
}

Rect ScreenBounds(const RectTransform& rect) {
  Canvas* canvas = Canvas::RootOf(rect.GetNode());
  float k = canvas ? canvas->ScaleFactor() : 1.f;
  Rect w = rect.WorldRect();
  // The upper edge in canvas space, yMax, becomes the smallest y in the window, so it gives the
  // top left corner.
  return {w.x * k, WindowHeight() - w.yMax() * k, w.width * k, w.height * k};
}

}  // namespace host::ui
