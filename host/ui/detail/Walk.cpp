/*
 * Turns the live canvases into one flat list of items with linked masks, and finds the node under
 * a pixel from that list. Flatten empties the Walk, takes the canvases from DrawOrder and lets
 * Visit append each subtree in paint order; a nested canvas first gets its starting context from
 * Inherited. RaycastIn reads the list backwards, so what paints last is hit first. Items hold raw
 * node pointers, so a Walk must not be used after its nodes are gone.
 */
#include "host/ui/detail/Walk.h"

#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/detail/System.h"

#include <algorithm>
#include <cmath>

namespace host::ui::detail {

namespace {
// Rectangles that do not overlap give size 0, never a negative one: {0,0,10,10} and {20,0,10,10}
// give {20,0,0,0}.
render::Rect Intersect(const render::Rect& a, const render::Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

render::Rect Pixels(const host::Rect& r) { return {r.x, r.y, r.width, r.height}; }

struct Context {
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  render::Rect clip;
  int mask = -1;
};

// ctx is a copy, so what a group or mask changes here reaches the descendants but not the
// siblings. isCanvasRoot is true only for the call from Flatten; without it a nested canvas with
// its own sorting would return at its own root.
void Visit(Walk& out, Canvas& canvas, Node& node, Context ctx, float scale, bool isCanvasRoot) {
  if (!node.ActiveInHierarchy() || node.Destroyed()) return;
  if (auto* c = node.GetComponent<Canvas>()) {
    if (!c->Enabled()) return;
    // A nested canvas with its own sorting paints as its own entry.
    if (!isCanvasRoot && c->overrideSorting() && !c->IsRoot()) return;
  }
  float layer = 1;
  if (auto* g = node.GetComponent<CanvasGroup>(); g && g->Enabled()) {
    // The product goes to ctx.alpha and this group's own share to layerAlpha: a 0.5 group inside a
    // 0.5 group has alpha 0.25 and layerAlpha 0.5.
    layer = g->alpha();
    ctx.alpha *= layer;
    ctx.blocks = ctx.blocks && g->blocksRaycasts();
    ctx.interactable = ctx.interactable && g->interactable();
  }
  if (auto* m = node.GetComponent<RectMask>(); m && m->Enabled()) {
    render::Rect r = Pixels(ScreenBounds(node.Rect()));
    // Radii are in canvas units and the rectangle in window pixels, so a radius of 8 at scale 2 is
    // stored as 16.
    auto c = m->corners();
    out.masks.push_back(
        {r, {c.topLeft * scale, c.topRight * scale, c.bottomRight * scale, c.bottomLeft * scale}, ctx.mask});
    ctx.mask = static_cast<int>(out.masks.size() - 1);
    ctx.clip = Intersect(ctx.clip, r);
  }
  // Kept as an index because the recursion grows the vector and may move its items. A node at 4
  // with two leaf children at 5 and 6 gets subtreeEnd 7.
  size_t index = out.items.size();
  out.items.push_back(
      {&node, &canvas, ctx.alpha, layer < 1 ? layer : 1.f, ctx.blocks, ctx.interactable, ctx.clip, ctx.mask, scale, 0});
  for (size_t i = 0; i < node.ChildCount(); ++i) Visit(out, canvas, node.Child(i), ctx, scale, false);
  out.items[index].subtreeEnd = out.items.size();
}

// The context a nested canvas inherits from the nodes above it.
Context Inherited(Walk& out, Node& node, render::Rect window) {
  std::vector<Node*> chain;
  // Starts at the parent: Visit applies the canvas node's own group and mask.
  for (Node* n = node.Parent(); n; n = n->Parent()) chain.push_back(n);
  Context ctx;
  ctx.clip = window;
  // Outermost first, so that each mask's parent is the one around it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Node& n = **it;
    if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled()) {
      ctx.alpha *= g->alpha();
      ctx.blocks = ctx.blocks && g->blocksRaycasts();
      ctx.interactable = ctx.interactable && g->interactable();
    }
    if (auto* m = n.GetComponent<RectMask>(); m && m->Enabled()) {
      render::Rect r = Pixels(ScreenBounds(n.Rect()));
      out.masks.push_back({r, {}, ctx.mask});
      ctx.mask = static_cast<int>(out.masks.size() - 1);
      ctx.clip = Intersect(ctx.clip, r);
    }
  }
  return ctx;
}
}  // namespace

std::vector<Canvas*> DrawOrder() {
  std::vector<Canvas*> order;
  for (Canvas* c : Reg().canvases)
    if (c->IsRoot() || c->overrideSorting()) order.push_back(c);
  // std::sort is not stable, so equal sorting orders need the sequence to keep a fixed order.
  std::sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->Sequence() < b->Sequence();
  });
  return order;
}

void Flatten(Walk& out, int width, int height) {
  out.items.clear();
  out.masks.clear();
  render::Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
  for (Canvas* c : DrawOrder()) {
    Node& root = c->GetNode();
    if (!root.ActiveInHierarchy()) continue;
    float scale = c->ScaleFactor();
    Context ctx = c->IsRoot() ? Context{1, true, true, window, -1} : Inherited(out, root, window);
    Visit(out, *c, root, ctx, scale, true);
  }
}

namespace {
// Whether a point inside a mask's rectangle is also inside its rounded corners.
bool InsideCorners(const WalkMask& m, render::Point p) {
  const render::Rect& r = m.rect;
  struct Corner {
    float radius, cx, cy;
    bool applies;
  };
  // A corner applies only in the square between it and its circle's centre. With radius 10 at the
  // origin, (2,2) is 11.3 from (10,10) and outside, while (4,4) is 8.5 away and inside.
  const Corner corners[] = {
      {m.corners.topLeft, r.x + m.corners.topLeft, r.y + m.corners.topLeft,
       p.x < r.x + m.corners.topLeft && p.y < r.y + m.corners.topLeft},
      {m.corners.topRight, r.Right() - m.corners.topRight, r.y + m.corners.topRight,
       p.x > r.Right() - m.corners.topRight && p.y < r.y + m.corners.topRight},
      {m.corners.bottomRight, r.Right() - m.corners.bottomRight, r.Bottom() - m.corners.bottomRight,
       p.x > r.Right() - m.corners.bottomRight && p.y > r.Bottom() - m.corners.bottomRight},
      {m.corners.bottomLeft, r.x + m.corners.bottomLeft, r.Bottom() - m.corners.bottomLeft,
       p.x < r.x + m.corners.bottomLeft && p.y > r.Bottom() - m.corners.bottomLeft},
  };
  for (const Corner& c : corners)
    if (c.radius > 0 && c.applies && std::hypot(p.x - c.cx, p.y - c.cy) > c.radius) return false;
  return true;
}

bool InsideMasks(const Walk& walk, int mask, render::Point p) {
  // Only roundings are tested; the caller's clip already covers the rectangles. Mask -1 skips the
  // loop and counts as inside.
  for (int m = mask; m >= 0; m = walk.masks[m].parent)
    if (!walk.masks[m].corners.IsZero() && !InsideCorners(walk.masks[m], p)) return false;
  return true;
}
}  // namespace

Node* RaycastIn(const Walk& walk, render::Point p) {
  for (auto it = walk.items.rbegin(); it != walk.items.rend(); ++it) {
    if (!it->blocks || !it->clip.Contains(p) || !InsideMasks(walk, it->mask, p)) continue;
    auto* g = it->node->GetComponent<Graphic>();
    // A node that cannot take the hit lets the search go on to what is painted beneath it.
    if (!g || !g->ActiveAndEnabled() || !g->raycastTarget()) continue;
    if (g->Hits(ScreenToLocal(it->node->Rect(), {p.x, p.y}))) return it->node;
  }
  return nullptr;
}

}  // namespace host::ui::detail
