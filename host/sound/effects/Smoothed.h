#pragma once
// A parameter that glides to its target, so that a jump of the touch point never steps the sound. The glide
// is short: a new touch must be heard where it lands from the first block, not swept to from the last one.
#include <cmath>

namespace host::sound {

class Smoothed {
 public:
  explicit Smoothed(float value = 0) : _value(value), _target(value) {}
  void SetTarget(float target) { _target = target; }
  void Snap() { _value = _target; }
  // Advances by `frames` with a time constant of 2 ms.
  float Advance(int frames) {
    // At rest the step below adds nothing; the exponential is then spared.
    if (_value == _target) return _value;
    float k = 1.0f - std::exp(-static_cast<float>(frames) / (0.002f * 48000.0f));
    _value += (_target - _value) * k;
    if (std::fabs(_target - _value) < 1e-6f) _value = _target;
    return _value;
  }
  float Value() const { return _value; }
  float Target() const { return _target; }

 private:
  float _value, _target;
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : (v == v ? v : 0)); }

}  // namespace host::sound
