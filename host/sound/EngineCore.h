#pragma once
// The loop engine as the audio thread sees it: sample slots, the sequencer, voices, the effect rack and the
// master limiter. Everything here runs on the audio thread; it never locks, allocates, frees or logs.
// Memory it no longer needs goes back through the report sink.
#include "host/sound/EffectRack.h"
#include "host/sound/EngineMessages.h"
#include "host/sound/SoundTypes.h"
#include "host/sound/Tempo.h"
#include "host/sound/effects/Limiter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace host::sound {

// Where the core sends its reports; called on the audio thread, must not block.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Send(const EngineReport& report) = 0;
};

// What the core publishes for other threads to read.
struct EngineSnapshot {
  std::atomic<int64_t> sequencerFrame{0};
  std::atomic<bool> sequencerRunning{false};
  std::atomic<double> bpm{120.0};
  std::vector<std::atomic<SampleState>> loopStatus, oneShotStatus;
  EngineSnapshot(int loops, int oneShots) : loopStatus(loops), oneShotStatus(oneShots) {}
};

class EngineCore {
 public:
  static constexpr int MaxBlock = EffectRack::MaxBlock;
  static constexpr int StopFade = 240;    // 5 ms: stops, restarts and the ring-on of a long file fade this long
  static constexpr int CatchUpFade = 96;  // 2 ms: a loop joined in the middle of its pass fades in
  // A pass of 8 beats is a fraction of a frame longer or shorter than a whole number of frames, so a file made
  // for the tempo is one frame off every other pass. A file this close to its pass is taken as made for it:
  // a missing frame holds the last one and an extra one is dropped, and the wrap stays continuous.
  static constexpr int64_t PassSlack = 8;
  static constexpr int LateWindowMax = 9600;  // a beat passed less than this (and a beat) ago counts as now

  EngineCore(const EngineConfig& config, ReportSink& sink, EngineSnapshot& snapshot);

  void Apply(const EngineCommand& command);
  // Writes `frames` frames (any count) of the engine's output, after effects and limiter.
  void Render(float* out, int frames);

 private:
  struct Voice {
    const SampleData* data = nullptr;
    bool active = false;
    bool locked = false;   // a loop's main voice: its position follows the cycle
    int64_t position = 0;  // next frame for free voices
    float gain = 1, step = 0;
    int ramp = 0;  // frames of gain ramp left; a voice ramping to 0 ends with it
    bool endsWithRamp = false;
  };
  // Whether a slot sounds, and what it waits to do, are held apart: a queued stop leaves a loop playing until
  // its beat, and a queued start leaves it silent. The state reported is made of the two.
  enum class Play : uint8_t { Unloaded, Stopped, Playing };
  enum class Queued : uint8_t {
    None,
    Start,        // a loop waiting for its beat, or a one-shot struck while its file still decodes
    Stop,         // a loop stopping on its beat
    StopForSwap,  // a loop stopping because another loop of its group starts on the same frame
  };
  struct Slot {
    SampleKind kind = SampleKind::Loop;
    int index = 0;
    int group = 0;
    uint64_t generation = 0;
    bool failed = false;
    SampleData* data = nullptr;
    SampleData* retiring = nullptr;
    Play play = Play::Unloaded;
    Queued queued = Queued::None;
    SampleState reported = SampleState::Unloaded;
    double startBeat = 0, stopBeat = 0;
    int64_t startAt = -1, stopAt = -1;  // sequencer frames, once resolved
    Voice main;
    std::array<Voice, 2> tails;

    bool Loaded() const { return play != Play::Unloaded; }
    bool Sounding() const { return play == Play::Playing; }
    bool Stopping() const { return queued == Queued::Stop || queued == Queued::StopForSwap; }
    SampleState State() const;
  };

  Slot* SlotOf(SampleKind kind, int index);
  // Sets what the slot does and waits for, and reports its state when that changed.
  void Set(Slot& slot, Play play, Queued queued = Queued::None);
  void Queue(Slot& slot, Queued queued) { Set(slot, slot.play, queued); }
  int64_t Resolve(double beat, int64_t now) const;
  void ResolvePending(int64_t now);
  void StartLoop(Slot& slot, double beat);
  void StopLoop(Slot& slot, double beat);
  void CancelStart(Slot& slot);
  static int FadeLength(int64_t framesLeft);
  void FadeOut(Slot& slot, int64_t lockedPosition);
  void BeginLoop(Slot& slot, int64_t now, bool catchUp);
  void StrikeOneShot(Slot& slot);
  void Release(Slot& slot);
  void Retire(Slot& slot);
  void ApplyDueEvents(int64_t now);
  void RenderSegment(int from, int to);
  void RenderVoice(Voice& voice, float* out, int from, int to, int64_t lockedOffset, int64_t passLength);
  void RenderBlock(float* out, int frames);
  void CollectRetired();
  void Publish();

  EngineConfig _config;
  ReportSink& _sink;
  EngineSnapshot& _snapshot;
  Tempo _tempo{120.0};
  bool _running = false;
  int64_t _frame = 0;      // sequencer frames since its start, at the start of the current block
  int64_t _wrapDone = -1;  // the last cycle start whose pass tails were spawned
  std::vector<Slot> _loops, _oneShots;
  std::vector<std::array<float, MaxBlock * 2>> _groupBuffers;
  std::vector<const float*> _groupInputs;
  EffectRack _rack;
  Limiter _limiter;
};

}  // namespace host::sound
