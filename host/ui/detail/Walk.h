#pragma once
// One walk over everything on screen, shared by painting, pointers, damage and inspection so that they agree
// on what is visible and where.
#include "host/render/Geometry.h"

#include <vector>

namespace host {
class Node;
}

namespace host::ui {
class Canvas;

namespace detail {

struct WalkMask {
  render::Rect rect;  // window pixels
  render::CornerRadii corners;
  int parent = -1;
};

struct WalkItem {
  Node* node;
  Canvas* canvas;
  float alpha;       // product of the groups above and on this node
  float layerAlpha;  // this node's own group alpha when below 1: its subtree paints into a layer
  bool blocks;       // pointers may stop here
  bool interactable;
  render::Rect clip;  // window pixels the node may show in
  int mask;           // innermost mask, for painting rounded clips
  float scale;        // window pixels per canvas unit
  size_t subtreeEnd;  // index past this node's descendants
};

struct Walk {
  std::vector<WalkItem> items;  // paint order: canvases by sorting order, then hierarchy order
  std::vector<WalkMask> masks;
};

// Canvases that paint on their own, bottom first.
std::vector<Canvas*> DrawOrder();
void Flatten(Walk& out, int windowWidth, int windowHeight);
// The topmost raycast target at a window pixel.
Node* RaycastIn(const Walk& walk, render::Point pixel);

}  // namespace detail
}  // namespace host::ui
