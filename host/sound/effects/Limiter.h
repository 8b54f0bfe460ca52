#pragma once
// Keeps the mix under full scale: the gain drops at once to what a peak needs and recovers over about
// 80 ms. Anything that is not a finite number becomes silence here, whatever produced it.
namespace host::sound {

class Limiter {
 public:
  static constexpr float Ceiling = 0.97f;
  void Process(float* interleaved, int frames);
  float Gain() const { return _gain; }

 private:
  float _gain = 1;
};

}  // namespace host::sound
