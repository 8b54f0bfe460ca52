/*
 * Sums up to eight sources into one limited output; the slots are atomic pointers, so the main
 * thread can add and remove sources while the audio thread renders.
 */
#include "host/sound/OutputMix.h"

#include "host/core/Errors.h"
#include "host/sound/DenormalGuard.h"

#include <algorithm>
#include <thread>

namespace host::sound {

void OutputMix::Add(AudioSource* source) {
  for (auto& slot : _sources) {
    AudioSource* none = nullptr;
    if (slot.compare_exchange_strong(none, source)) return;
  }
  throw InvalidOperation("the output mix has no room for another source");
}

void OutputMix::Remove(AudioSource* source) {
  for (auto& slot : _sources) {
    AudioSource* expected = source;
    slot.compare_exchange_strong(expected, nullptr);
  }
  while (_rendering.load()) std::this_thread::yield();
}

void OutputMix::Render(float* out, int frames) {
  DenormalGuard guard;
  // Raised before a slot is read. Remove clears the slot first and reads this flag second, so
  // either this block finds null there or Remove waits for the block to end.
  _rendering.store(true);
  std::fill_n(out, 2 * frames, 0.0f);
  for (auto& slot : _sources)
    if (AudioSource* s = slot.load()) s->MixInto(out, frames);
  _limiter.Process(out, frames);
  _rendering.store(false);
}

}  // namespace host::sound
