#pragma once
// Flushes denormal floats to zero for the scope: decaying tails would otherwise slow the audio thread
// down by orders of magnitude just before they fall silent.
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace host::sound {

class DenormalGuard {
 public:
#if defined(__SSE__)
  DenormalGuard() : _saved(_mm_getcsr()) { _mm_setcsr(_saved | 0x8040); }  // flush-to-zero, denormals-are-zero
  ~DenormalGuard() { _mm_setcsr(_saved); }

 private:
  unsigned _saved;
#endif
};

}  // namespace host::sound
