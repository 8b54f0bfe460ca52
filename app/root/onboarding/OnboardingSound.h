#pragma once
// The introduction's sound: a welcome clip played once, and music that starts on the second slide and fades
// away when the introduction ends. It adds itself to the sound output while it lives.
// Threads: everything but MixInto is for the main thread; MixInto is the audio thread's.
#include "host/scene/Component.h"
#include "host/sound/AudioSource.h"

#include <atomic>
#include <filesystem>
#include <memory>

namespace host::sound {
class ClipPlayer;
}
namespace QUVAudio {
class AudioOutput;
}

namespace GorrinScripts::Onboarding {

class OnboardingSound final : public host::Component, public host::sound::AudioSource {
 public:
  OnboardingSound();
  ~OnboardingSound() override;

  // Answers the clip's id, or -1 when the file cannot be read (the introduction then stays silent).
  int Load(const std::filesystem::path& path);
  void SetMusic(int clip) { _music = clip; }

  void PlayOnce(int clip);
  void StartMusic();
  void FadeOut(float seconds);
  float Gain() const { return _gain.load(std::memory_order_relaxed); }

  void MixInto(float* out, int frames) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<host::sound::ClipPlayer> _clips;
  std::shared_ptr<QUVAudio::AudioOutput> _output;
  std::atomic<float> _gain{1};
  int _music = -1;
  bool _added = false;
};

}  // namespace GorrinScripts::Onboarding
