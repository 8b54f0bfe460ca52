// The snapping half of the recycler: after a drag the list coasts, then glides until one entry is centred.
#include "kits/ui-kit/recycler/RecyclerViewPresenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QUV::Kit::UiKit::Recycler {

void RecyclerViewPresenter::SetMagnetism(bool active) {
  // Switching on also starts from Off, so snapping waits for the next OnScrollStart; a glide under
  // way stops where it is.
  _magnetismState = ScrollMagnetismStatus::Off;
  _magnetism = active;
}

void RecyclerViewPresenter::OnScrollStart() {
  if (!_magnetism) return;
  _magnetismState = ScrollMagnetismStatus::WaitingForManualInputEnd;
  _focusedEntry = nullptr;
  _focusChanged.Raise(nullptr);
}

void RecyclerViewPresenter::OnScrollEnd(float velocity) {
  if (!_magnetism || _magnetismState != ScrollMagnetismStatus::WaitingForManualInputEnd) return;
  // With the default threshold of 200, a release at -250 coasts first and one at 150 picks its
  // target at once.
  if (std::abs(velocity) >= _magnetismConfig.VelocityThreshold)
    _magnetismState = ScrollMagnetismStatus::MonitoringInertia;
  else
    ChooseTarget(velocity);
}

void RecyclerViewPresenter::Update(float deltaTime) {
  if (!_magnetism) return;
  if (_magnetismState == ScrollMagnetismStatus::MonitoringInertia) {
    float v = _view.ReadScrollVelocity();
    if (std::abs(v) < _magnetismConfig.VelocityThreshold) ChooseTarget(v);
  }
  if (_magnetismState != ScrollMagnetismStatus::AutomaticScroll) return;
  float p = GetScrollPosition();
  // At the default factor 8, a 0.016 s frame covers 0.128 of the remaining distance. A 0.2 s frame
  // gives 1.6, clamped to 1 so the step can't pass the target.
  float t = std::clamp(_magnetismConfig.SpeedFactor * deltaTime, 0.f, 1.f);
  float next = p + (_magnetTargetPosition - p) * t;
  if (std::abs(_magnetTargetPosition - next) < _magnetismConfig.FinalPositionTolerance)
    ReachTarget();
  else
    SetAnchoredAlongAxis(next);
}

void RecyclerViewPresenter::ChooseTarget(float inertia) {
  if (_positions.empty()) return;
  // The speed was read by the caller, so stopping the scroll here doesn't lose the direction.
  _view.CutScrollInertia();
  int direction = inertia < -_magnetismConfig.NegligibleInertia  ? -1
                  : inertia > _magnetismConfig.NegligibleInertia ? 1
                                                                 : 0;
  float d = ContentLocalPosition();
  constexpr float None = std::numeric_limits<float>::infinity();
  size_t nearest = 0, ahead = 0;
  float nearestDistance = None, aheadDistance = None;
  for (size_t i = 0; i < _positions.size(); ++i) {
    host::Vec2 p = _positions[i], size = _entries[i].type->size;
    // The content position that centres entry i, comparable with d: a 100 high row at y -300 gives
    // 350, a 100 wide column at x 300 gives -350.
    float c = _direction == Direction::Vertical ? size.y / 2 - p.y : -(p.x + size.x / 2);
    float distance = std::abs(c - d);
    if (distance < nearestDistance) nearest = i, nearestDistance = distance;
    bool onSide = (direction > 0 && c > d) || (direction < 0 && c < d);
    if (onSide && distance < aheadDistance) ahead = i, aheadDistance = distance;
  }
  // With the default ratio 8 and the nearest entry 10 away, an entry ahead at 80 is kept and one
  // at 90 gives way. A list already centred on an entry stays there.
  bool keepAhead = aheadDistance != None && nearestDistance != 0 &&
                   aheadDistance <= _magnetismConfig.AbandonDirectionRatio * nearestDistance;
  size_t target = keepAhead ? ahead : nearest;
  _magnetTarget = target;
  _magnetTargetPosition = CenteringTarget(target);
  _magnetismState = ScrollMagnetismStatus::AutomaticScroll;
}

void RecyclerViewPresenter::ReachTarget() {
  SetAnchoredAlongAxis(_magnetTargetPosition);
  // An index past the end leaves the focus as it was.
  if (_magnetTarget && *_magnetTarget < _entries.size()) _focusedEntry = _entries[*_magnetTarget].entry;
  _focusChanged.Raise(_focusedEntry);
  _magnetismState = ScrollMagnetismStatus::Snapped;
  _magnetTarget.reset();
}

}  // namespace QUV::Kit::UiKit::Recycler
