/*
 * Eases the shown share towards its target on each update, then lets the clock play what is left.
 * Place does all the drawing and records _sequenceTime, so the clock phase goes on exactly from
 * the last position drawn.
 */
#include "app/root/loading/LoaderAnimator.h"

#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace GorrinScripts::Launch {

void LoaderAnimator::OnCreate() {
  _targetValue = _currentValue = 0;
  _sequenceTime = 0;
  _playingOnClock = _finished = false;
  if (mask) mask->SetActive(true);
  if (cursor) cursor->SetActive(true);
  Place(0);
}

void LoaderAnimator::OnUpdate() {
  if (_finished) return;
  if (_playingOnClock) {
    Place(_sequenceTime + host::Host::Current().Time().deltaTime);
    if (_sequenceTime >= SequenceSeconds) OnFinish();
    return;
  }
  // Each update closes 5% of the gap: from 0 towards 0.5 the first steps give 0.025 and 0.04875.
  // Once the gap is under 0.05 the value snaps, as it would otherwise only creep closer. A lower
  // target is ignored, which keeps the ring from moving back.
  if (_targetValue > _currentValue) {
    float gap = _targetValue - _currentValue;
    _currentValue = gap < 0.05f ? _targetValue : _currentValue + 0.05f * gap;
  }
  if (std::abs(_currentValue - 1.f) <= 1e-6f) {
    // The last stretch of the ring is played in time rather than jumped to.
    _playingOnClock = true;
    return;
  }
  Place(_currentValue * SequenceSeconds);
}

void LoaderAnimator::Place(double sequenceTime) {
  _sequenceTime = std::clamp(sequenceTime, 0.0, SequenceSeconds);
  float progress = static_cast<float>(_sequenceTime / SequenceSeconds);
  if (ring) ring->SetFillAmount(progress);
  if (rotating) rotating->SetRotation(-360.f * progress);
  host::Host::Current().RequestPaint();
}

void LoaderAnimator::OnFinish() {
  _finished = true;
  if (mask) mask->SetActive(false);
  if (cursor) cursor->SetActive(false);
  _onAnimationFinished.Raise();
}

}  // namespace GorrinScripts::Launch
