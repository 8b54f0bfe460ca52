/*
 * Play queues a clip pointer with its gain, and MixInto turns the queued starts into voices and
 * adds their samples to the block. The queue is what links the two threads: voices belong to
 * MixInto alone, and a clip's samples stay unchanged once loaded.
 */
#include "host/sound/ClipPlayer.h"

#include "host/core/Errors.h"
#include "host/media/AudioStream.h"

#include <readerwriterqueue/readerwriterqueue.h>

#include <array>
#include <deque>

namespace host::sound {
namespace {
struct Start {
  const SampleData* clip;
  float gain;
};
struct Voice {
  const SampleData* clip = nullptr;
  int64_t at = 0;
  float gain = 1;
  uint64_t order = 0;
};
}  // namespace

struct ClipPlayer::Impl {
  std::deque<SampleData> clips;  // stable addresses; never freed while the player lives
  moodycamel::ReaderWriterQueue<Start> starts{64};
  std::array<Voice, Voices> voices;
  uint64_t counter = 0;
};

ClipPlayer::ClipPlayer() : _impl(std::make_unique<Impl>()) {}
ClipPlayer::~ClipPlayer() = default;

int ClipPlayer::Load(const std::filesystem::path& path) {
  media::DecodedAudio audio = media::DecodeAudioFile(path, media::AudioFormats::Tracks, MaxClipSeconds);
  // Decoding comes first, so a file that raises leaves no empty clip behind and takes no id.
  SampleData& clip = _impl->clips.emplace_back();
  clip.frames = audio.Frames();
  clip.samples = std::move(audio.samples);
  return static_cast<int>(_impl->clips.size()) - 1;
}

void ClipPlayer::Play(int clip, float gain) {
  if (clip < 0 || clip >= static_cast<int>(_impl->clips.size())) throw ArgumentError("unknown clip");
  // try_enqueue does not allocate: when the queue has no room, this start is dropped.
  _impl->starts.try_enqueue(Start{&_impl->clips[static_cast<size_t>(clip)], gain});
}

void ClipPlayer::MixInto(float* out, int frames) {
  Impl& s = *_impl;
  Start start;
  while (s.starts.try_dequeue(start)) {
    Voice* v = &s.voices[0];
    for (auto& candidate : s.voices) {
      if (!candidate.clip) {
        v = &candidate;
        break;
      }
      // With all eight voices busy on orders 5 to 12, the voice with order 5 is replaced.
      if (candidate.order < v->order) v = &candidate;
    }
    *v = Voice{start.clip, 0, start.gain, ++s.counter};
  }
  for (auto& v : s.voices) {
    if (!v.clip) continue;
    // In blocks of 512, a clip of 1000 frames adds 512, then 488, and its voice is free again.
    int64_t n = std::min<int64_t>(frames, v.clip->frames - v.at);
    const float* src = v.clip->samples.data() + 2 * v.at;
    for (int64_t i = 0; i < 2 * n; ++i) out[i] += src[i] * v.gain;
    v.at += n;
    if (v.at >= v.clip->frames) v.clip = nullptr;
  }
}

}  // namespace host::sound
