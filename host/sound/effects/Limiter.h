#pragma once
// Keeps the mix under full scale without pumping it. Peaks under the knee pass untouched, so a loop or two
// sound exactly as their files do; above it a soft knee eases the gain in, and whatever a peak needs to stay
// under the ceiling it gets at once. The gain recovers slowly: a beat's kicks then hold the gain about where
// it is instead of pulling it down and letting it spring back on every beat. Anything that is not a finite
// number becomes silence here, whatever produced it.
namespace host::sound {

class Limiter {
 public:
  static constexpr float Ceiling = 0.97f;
  // dB around the ceiling over which the gain eases in; reduction starts half of it under the ceiling.
  static constexpr float KneeDb = 2.0f;
  // Seconds for the gain to come back most of the way (1/e of its reduction) once the peaks fall.
  static constexpr float ReleaseSeconds = 1.5f;

  void Process(float* interleaved, int frames);
  // The gain applied to the last frame, 0..1.
  float Gain() const { return _gain; }

 private:
  float _gain = 1;
};

}  // namespace host::sound
