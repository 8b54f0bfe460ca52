#include "app/shell/widgets/CopyInPlace.h"

#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"

namespace TreskScripts::Utils {

void MoveOnto(host::Node& node, const host::Node& target) {
  host::RectTransform& rect = node.Rect();
  host::Node* parent = node.Parent();
  if (!parent) return;
  // Compare in the parent's space, where the anchored position is measured.
  host::Vec2 want = parent->Rect().WorldToLocal(target.Rect().WorldRect().Center());
  host::Vec2 have = parent->Rect().WorldToLocal(rect.WorldRect().Center());
  rect.SetAnchoredPosition(rect.anchoredPosition() + (want - have));
}

host::Node& CopyInPlace(const host::Node& original, host::Node& newParent) {
  host::Node& copy = newParent.AddChild(original.Clone());
  // Anchored to the parent's centre with the original's size on screen, so no stretch of the old parent's
  // layout carries over.
  host::Rect world = original.Rect().WorldRect();
  host::Vec2 a = newParent.Rect().WorldToLocal(world.Min()), b = newParent.Rect().WorldToLocal(world.Max());
  copy.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  copy.Rect().SetSizeDelta({b.x - a.x, b.y - a.y});
  copy.Rect().SetLocalScale({1, 1});
  copy.Rect().SetAnchoredPosition({0, 0});
  MoveOnto(copy, original);
  return copy;
}

}  // namespace TreskScripts::Utils
