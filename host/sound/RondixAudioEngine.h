#pragma once
// The loop engine: samples by index, a sequencer that keeps one 8-beat cycle, four effects per group, a
// master limiter and a recorder of its own output.
//
// Threads. Every method is for one controlling thread (the main thread) unless it says otherwise. Render is
// the audio thread's: it never locks, allocates, frees, touches a file, logs or makes a system call.
// Commands reach it through a lock-free queue; its reports come back through another that the controlling
// thread drains with DeliverReports, once per frame, so the listener runs where every other caller does and
// needs no lock. Samples decode on a pool of worker threads, one-shots first.
//
// Reports carry the generation of the load they concern: each LoadLoop or LoadOneshot answers a new one, so
// a report that was under way while a slot was reloaded can be recognised as stale.
#include "host/sound/SoundTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace host::sound {

// Called from DeliverReports, on the controlling thread.
class RondixAudioEngineListener {
 public:
  virtual ~RondixAudioEngineListener() = default;
  virtual void LoopStatusChanged(int loopId, SampleState status, uint64_t generation) = 0;
  virtual void OneshotStatusChanged(int oneshotId, SampleState status, uint64_t generation) = 0;
};

struct EngineOptions {
  int decodeThreads = 8;
};

class RondixAudioEngine {
 public:
  explicit RondixAudioEngine(const EngineConfig& config = {}, const EngineOptions& options = {});
  // Render must no longer be called when the engine is destroyed.
  ~RondixAudioEngine();
  RondixAudioEngine(const RondixAudioEngine&) = delete;
  RondixAudioEngine& operator=(const RondixAudioEngine&) = delete;

  const EngineConfig& Config() const { return _config; }

  // Null silences the reports.
  void SetListener(RondixAudioEngineListener* listener);

  // Rendering of the loop engine. While off its time stands still and it outputs silence.
  void StartAudioEngine();
  void StopAudioEngine();
  bool IsRendering() const;

  void SetBPM(float bpm);
  float Bpm() const;

  // Decoding starts at once, in the background; the slot can be started before it ends. A file that cannot
  // be read is logged and leaves only its slot silent. Answers the load's generation.
  uint64_t LoadLoop(int index, const std::filesystem::path& path, int group);
  uint64_t LoadOneshot(int index, const std::filesystem::path& path, int group);
  void UnloadLoop(int index);
  void UnloadOneshot(int index);
  // Blocks until every load asked for so far has finished (or failed).
  void WaitForLoads();
  // Whether every load asked for so far has finished (or failed); answers at once.
  bool LoadsSettled() const;

  void StopAll();
  void StartSequencer();
  void StopSequencer();
  bool IsSequencerPlaying() const;
  // In beats, 0 up to 8; 0 while the sequencer is stopped. Any thread.
  float GetGlobalBeatPosition() const;
  float GetLoopBeatPosition(int loopIndex) const;

  // The loop starts (or stops) on the next frame that is `beat` of the cycle; a beat passed only just now
  // counts as now. Starting a loop stops the other loop of its group on the same frame.
  void StartLoop(int loopIndex, float beat);
  void StopLoop(int loopIndex, float beat);
  void StartOneshot(int oneshotIndex);
  void StopOneshot(int oneshotIndex);
  // Seconds, from the decoded frames; answers at once, 0 while the decoding is under way or when it failed.
  float GetOneshotDuration(int oneshotIndex) const;

  // As of the last rendered block. Any thread.
  SampleState LoopStatus(int loopIndex) const;
  SampleState OneshotStatus(int oneshotIndex) const;

  void ActivateEffect(bool active, Effect effect);
  bool IsEffectActived(Effect effect) const;
  void SendGroupToEffect(bool sent, int group, Effect effect);
  bool IsGroupSentToEffect(int group, Effect effect) const;
  // x and y from 0 to 1; values outside are clamped.
  void SetEffectXY(Effect effect, float x, float y);
  float GetEffectX(Effect effect) const;
  float GetEffectY(Effect effect) const;

  // Records the output, after effects and limiter, into a raw capture file.
  void StartRecord(const std::filesystem::path& rawPath);
  // The capture's path, or empty when nothing was recorded or it could not be written (a full disk).
  std::string StopRecord();
  // The length of the take under way or last stopped, from the frames recorded.
  double RecordedSeconds() const;
  // Encodes a capture to AAC (ADTS, 192 kbit/s) at `desiredPath`; answers that path, or empty on any failure,
  // a failed move into place included. Any thread; takes as long as the encoding.
  static std::string EncodeAudioFile(const std::filesystem::path& rawPath, const std::filesystem::path& desiredPath);
  // The same on an engine worker; `done(success, path)` is called on that worker.
  void EncodeAudioFileAsync(const std::filesystem::path& rawPath, const std::filesystem::path& desiredPath,
                            std::function<void(bool, std::string)> done);

  // Audio thread: writes the next `frames` frames, interleaved stereo at 48 kHz. Any block size.
  void Render(float* out, int frames);

  // Hands the queued reports to the listener, oldest first, and frees the samples no voice reads any more.
  void DeliverReports();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  EngineConfig _config;
};

}  // namespace host::sound
