/*
 * Does the part of the list that does not depend on the view type, around the Populate template.
 * Populate first calls TakeItemsForReuse to empty the container, then binds and displays each
 * entry, and ends with Finish, which brings back the header and footer and sets up scrolling. The
 * size fitter stays off between those two calls.
 */
#include "app/shell/listview/StaticListView.h"

#include "host/scene/Ref.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"

namespace QUV::Labs::UI::ListView {

namespace {
// The culling window runs a little ahead of the container's top.
constexpr float ScrollLead = 100;
}  // namespace

void StaticListView::OnCreate() {
  if (!InternalTransform) throw host::ArgumentError("No vertical layout group provided");
}

host::Node& StaticListView::Park(host::NodePtr view) {
  host::Node& node = GetNode().AddChild(std::move(view));
  node.SetActive(false);
  return node;
}

// Walks backwards because moving a child out shifts the ones after it. With children A, B, C and
// `keep` 2, it returns C, B and destroys A, so the first entry is bound to C.
std::vector<host::Node*> StaticListView::TakeItemsForReuse(size_t keep) {
  if (ContentSizeFitter) ContentSizeFitter->SetEnabled(false);
  std::vector<host::Node*> kept;
  for (size_t i = InternalTransform->ChildCount(); i-- > 0;) {
    host::Node& child = InternalTransform->Child(i);
    // A destroyed node can still be listed as a child and must not be handed out again.
    if (child.Destroyed()) continue;
    const bool edge = (_headerRectTransform && &child == &_headerRectTransform->GetNode()) ||
                      (_footerRectTransform && &child == &_footerRectTransform->GetNode());
    // Parked under the list, out of reach of the item reuse, until Finish displays it again.
    if (edge) {
      child.SetParent(GetNode());
      child.SetActive(false);
    } else if (kept.size() < keep) {
      child.SetParent(GetNode());
      kept.push_back(&child);
    } else {
      child.Destroy();
    }
  }
  return kept;
}

void StaticListView::Display(host::RectTransform& rect, int index) {
  host::Node& node = rect.GetNode();
  node.SetParent(*InternalTransform, index);
  node.SetActive(true);
}

// Takes the member by reference and clears it, which lets AddHeader or AddFooter build a new one.
void StaticListView::Remove(host::RectTransform*& element) {
  if (!element) return;
  element->GetNode().Destroy();
  element = nullptr;
}

void StaticListView::Finish() {
  const float visible = ViewPortRectTransform ? ViewPortRectTransform->rect().height : 0;
  // Made anew after each fill, with the viewport's current height; without a viewport the height
  // is 0.
  _itemVisibilityHandler = std::make_unique<TreskScripts::Utils::ScrollListVisibilityHandler>(
      &_items, visible, TreskScripts::Utils::ScrollDirection::Vertical);
  if (_headerRectTransform) Display(*_headerRectTransform, 0);
  // Comes after the items are in, so the footer is placed behind the last of them.
  if (_footerRectTransform) Display(*_footerRectTransform, -1);
  if (InternalScrollRect) InternalScrollRect->SetVerticalNormalizedPosition(1);
  if (ContentSizeFitter) ContentSizeFitter->SetEnabled(true);
  if (InternalScrollRect)
    _scrolled = InternalScrollRect->OnValueChanged().Subscribe(
        host::Guard(this, [this](host::Vec2 p) { OnScrollValueChanged(p); }));
}

// Ignores the scroll value and reads the container's own offset: at y = 250 the handler is given
// 150.
void StaticListView::OnScrollValueChanged(host::Vec2) {
  if (_itemVisibilityHandler)
    _itemVisibilityHandler->ContainerPositionUpdate(InternalTransform->Rect().anchoredPosition().y - ScrollLead);
}

}  // namespace QUV::Labs::UI::ListView
