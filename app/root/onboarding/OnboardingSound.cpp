/*
 * Plays the introduction's clips through the shared sound output, scaled by one gain. The main
 * thread starts clips and moves _gain, and the audio thread reads it in MixInto. The gain is
 * atomic for that reason, and relaxed order is enough because no other data is published through
 * it.
 */
#include "app/root/onboarding/OnboardingSound.h"

#include "app/audio/output/AudioOutput.h"
#include "host/core/Log.h"
#include "host/sound/ClipPlayer.h"
#include "host/ui/Tween.h"

#include <algorithm>
#include <array>

namespace GorrinScripts::Onboarding {

OnboardingSound::OnboardingSound() : _clips(std::make_unique<host::sound::ClipPlayer>()) {}

// Removal comes before the members are destroyed, so the output no longer holds this source when
// _clips goes.
OnboardingSound::~OnboardingSound() {
  if (_added && _output) _output->Remove(this);
}

void OnboardingSound::OnEnable() {
  if (!_output) _output = QUVAudio::AudioOutput::Get();
  if (!_added) _output->Add(this);
  _added = true;
}

// _added pairs each Add with one Remove, whether disabling or destruction comes first.
void OnboardingSound::OnDisable() {
  if (_added && _output) _output->Remove(this);
  _added = false;
}

int OnboardingSound::Load(const std::filesystem::path& path) {
  try {
    return _clips->Load(path);
  } catch (const std::exception& e) {
    host::log::Warn("The introduction's sound {} cannot be read: {}", path.string(), e.what());
    // PlayOnce ignores negative ids, so a failed load needs no check by the caller.
    return -1;
  }
}

void OnboardingSound::PlayOnce(int clip) {
  if (clip >= 0) _clips->Play(clip);
}

void OnboardingSound::StartMusic() {
  // Restores full gain, as an earlier FadeOut would leave the music silent.
  _gain.store(1, std::memory_order_relaxed);
  PlayOnce(_music);
}

void OnboardingSound::FadeOut(float seconds) {
  host::ui::tween::To([this] { return Gain(); }, [this](float g) { _gain.store(g, std::memory_order_relaxed); }, 0,
                      seconds)
      ->SetTarget(*this);
}

// The clips are mixed into a block of their own, which is then scaled into the output.
void OnboardingSound::MixInto(float* out, int frames) {
  constexpr int Block = 512;
  std::array<float, Block * 2> scratch;
  const float gain = _gain.load(std::memory_order_relaxed);
  // Works in stereo blocks of at most 512 frames, so the buffer stays on the stack: 1200 frames
  // become 512, 512 and 176. Each block starts from silence, and the result is added to whatever
  // the output already holds.
  for (int done = 0; done < frames; done += Block) {
    const int n = std::min(Block, frames - done);
    std::fill_n(scratch.begin(), n * 2, 0.0f);
    _clips->MixInto(scratch.data(), n);
    float* o = out + done * 2;
    for (int i = 0; i < n * 2; ++i) o[i] += scratch[i] * gain;
  }
}

}  // namespace GorrinScripts::Onboarding
