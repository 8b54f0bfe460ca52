/*
 * Ties the scene's scroll view to the list presenter: drag, scroll and frame events go in, while
 * sizes, speed and the content node are read back through the view methods. The presenter is made
 * once, on first use, after the settings have been checked. Scroll positions are measured from an
 * offset that is cached once the layout has a size.
 */
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/ScrollRect.h"

namespace QUV::Kit::UiKit::Recycler {

RecyclerView& RecyclerViewBehaviour::LetMeTalkToYourManager() { return Presenter(); }

RecyclerViewPresenter& RecyclerViewBehaviour::Presenter() {
  if (!_presenter) {
    // Checked before construction because the presenter is given these settings; a caller may get
    // here ahead of OnCreate.
    SafetyChecks();
    _presenter = std::make_unique<RecyclerViewPresenter>(*this, _settings);
  }
  return *_presenter;
}

void RecyclerViewBehaviour::SafetyChecks() {
  if (_settings.magnetism && _settings.maxElementsPerEntryGroup != 1) {
    host::log::Warn("The RecyclerView currently doesn't handle magnetism with more than 1 entry per group");
    _settings.maxElementsPerEntryGroup = 1;
  }
  if (_settings.magnetismConfig.AutomaticCenteredExtremities && (_settings.startMargin > 0 || _settings.endMargin > 0))
    host::log::Warn(
        "Since AutomaticCenteredExtremities is active, it will override any given 'start/end Margin' "
        "parameter");
}

void RecyclerViewBehaviour::OnCreate() {
  if (!_scrollRect) throw host::ArgumentError("A recycler needs its scroll view");
  SafetyChecks();
  host::ui::ScrollRect& scroll = *_scrollRect;
  _valueChanged = scroll.OnValueChanged().Subscribe(host::Guard(this, [this](host::Vec2) { OnScrolled(); }));
  _beginDrag = scroll.BeginDrag().Subscribe(host::Guard(this, [this] { Presenter().OnScrollStart(); }));
  _endDrag = scroll.EndDrag().Subscribe(host::Guard(this, [this] {
    host::Vec2 v = _scrollRect->velocity();
    Presenter().OnScrollEnd(Vertical() ? v.y : v.x);
  }));
  scroll.SetHorizontal(!Vertical());
  scroll.SetVertical(Vertical());
  if (_settings.magnetism) {
    scroll.SetMovementType(host::ui::ScrollRect::Movement::Clamped);
    scroll.SetElasticity(0);
  }
  _previousPosition = 0;
  Presenter();
}

void RecyclerViewBehaviour::OnStart() { GetRecyclerOffset(); }

void RecyclerViewBehaviour::OnUpdate() {
  Presenter().Update(static_cast<float>(host::Host::Current().Time().deltaTime));
}

void RecyclerViewBehaviour::OnRectChanged() {
  // Only a list that still lacks a visible area takes the new size; later resizes are ignored
  // here.
  if (!_presenter || _presenter->HasVisibleArea()) return;
  _presenter->HandleViewportResized(GetRecyclerSize());
}

float RecyclerViewBehaviour::GetRecyclerOffset() {
  if (_positionOffset) return *_positionOffset;
  host::Rect r = Rect().rect();
  host::Vec2 pivot = Rect().pivot();
  // In a vertical list this is the distance from the pivot to the top edge: 800 high with pivot
  // 0.5 gives 400.
  const float offset = Vertical() ? (1 - pivot.y) * r.height : (1 - pivot.x) * r.width;
  // A list made before the first layout has no size yet: its offset is read again once it has one.
  if (r.width > 0 && r.height > 0) _positionOffset = offset;
  return offset;
}

void RecyclerViewBehaviour::OnScrolled() {
  host::RectTransform* content = _scrollRect->content();
  if (!content) return;
  host::Node* parent = content->GetNode().Parent();
  host::Rect pr = parent ? parent->Rect().rect() : host::Rect{};
  host::Vec2 reference = content->anchorMin() + (content->anchorMax() - content->anchorMin()) * content->pivot();
  // Rebuilds the content's position in its parent from the anchors. With a parent spanning -400 to
  // 400, anchors at the top and an anchored y of 120, local y is 520; an offset of 400 leaves 120.
  host::Vec2 local = pr.Min() + reference * pr.Size() + content->anchoredPosition();
  float position = (Vertical() ? local.y : local.x) - GetRecyclerOffset();
  float diff = position - _previousPosition;
  // A skipped move doesn't update _previousPosition, so slow steps add up: 0.3 is ignored, another
  // 0.3 makes 0.6 and is reported.
  if (diff > -0.5f && diff < 0.5f) return;
  // Content moving up, or left in a horizontal list, brings later entries into view.
  Presenter().HandleScroll(position, Vertical() ? diff > 0 : diff < 0, true);
  _previousPosition = position;
}

float RecyclerViewBehaviour::ReadScrollVelocity() {
  float tolerance = _settings.magnetismConfig.ClampEndTolerance;
  host::Vec2 n = _scrollRect->normalizedPosition();
  float along = Vertical() ? n.y : n.x;
  // With the default tolerance of 0.01, a position below 0.01 or above 0.99 counts as an end.
  // Reading 0 there lets a coasting list choose its target even if the scroll view still reports
  // speed.
  if (along > 1 - tolerance || along < tolerance) return 0;
  host::Vec2 v = _scrollRect->velocity();
  return Vertical() ? v.y : v.x;
}

void RecyclerViewBehaviour::CutScrollInertia() { _scrollRect->StopMovement(); }

void RecyclerViewBehaviour::DisableMasking() {
  if (!_mask) {
    host::log::Error("Can't disable Recycler masking - no mask");
    return;
  }
  _mask->SetEnabled(false);
}

host::Vec2 RecyclerViewBehaviour::GetRecyclerSize() {
  host::Rect r = _scrollRect->viewport().rect();
  return {r.width, r.height};
}

host::Node& RecyclerViewBehaviour::GetVisibleRoot() {
  if (!_scrollRect || !_scrollRect->content()) throw host::ArgumentError("A recycler needs its scroll view's content");
  return _scrollRect->content()->GetNode();
}

}  // namespace QUV::Kit::UiKit::Recycler
