/*
 * Carries control calls to an audio core and its reports back, so that the audio thread need not
 * wait for the others. Control calls post commands, and Render applies the queued ones before it
 * renders. A load posts one command at once and a second from the worker that decodes the file; a
 * shared generation number ties the two together. Samples the core has finished with come back as
 * Release reports, which DeliverReports frees. Teardown depends on its order: encodings end, then
 * the workers, then both queues are emptied.
 */
#include "host/sound/RondixAudioEngine.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/media/AacEncoder.h"
#include "host/media/AudioStream.h"
#include "host/media/WorkerPool.h"
#include "host/sound/CaptureRecorder.h"
#include "host/sound/DenormalGuard.h"
#include "host/sound/EngineCore.h"

#include <fcntl.h>
#include <readerwriterqueue/readerwriterqueue.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

namespace host::sound {
namespace {

constexpr size_t QueueCapacity = 4096;

}  // namespace

// Also the sink the core reports to. The slot facts and nextGeneration are shared with the workers
// under infoMutex; bpm, listener and the effect settings have no lock and belong to the
// controlling thread; core and overflow belong to the audio thread until rendering has ended for
// good.
struct RondixAudioEngine::Impl : ReportSink {
  struct SlotInfo {
    uint64_t generation = 0;
    // settled starts true so that a slot never loaded does not hold up LoadsSettled.
    bool loaded = false, settled = true, failed = false;
    int64_t frames = 0;
  };

  EngineConfig config;
  EngineSnapshot snapshot;
  std::mutex sendMutex;  // producers only; the audio thread never takes it
  moodycamel::ReaderWriterQueue<EngineCommand> commands{QueueCapacity};
  // Not the blocking kind: its enqueue would signal a semaphore, a system call on the audio thread.
  moodycamel::ReaderWriterQueue<EngineReport> reports{QueueCapacity};
  // Filled on the audio thread without a lock, so nothing else may read it while Render can still
  // run; the destructor frees the entries.
  std::array<SampleData*, 256> overflow{};  // releases that found the report queue full
  size_t overflowCount = 0;
  std::unique_ptr<EngineCore> core;
  CaptureRecorder recorder;
  std::atomic<bool> rendering{true};
  // What was last asked for, not what the audio thread has reached; the snapshot tells that.
  std::atomic<bool> sequencerWanted{false};
  float bpm = 120;

  // Held only while a slot's facts are read or written, never across a decode.
  mutable std::mutex infoMutex;
  std::vector<SlotInfo> loops, oneShots;
  uint64_t nextGeneration = 1;

  // This and the next two arrays are the controlling thread's own copies of the effect settings,
  // so the getters need not ask the core.
  std::array<bool, EffectCount> active{};
  std::vector<std::array<bool, EffectCount>> sent;
  std::array<float, EffectCount> x{}, y{};

  RondixAudioEngineListener* listener = nullptr;
  std::unique_ptr<media::WorkerPool> pool;
  // Encodes share the decoders' pool, which drops queued jobs when it goes; a take must not be dropped, so
  // teardown waits for these to end first.
  std::mutex encodeMutex;
  std::condition_variable encodesDone;
  // Guarded by encodeMutex. A job counts from before it is submitted until its callback has
  // returned.
  int encodesUnderWay = 0;

  explicit Impl(const EngineConfig& c)
      : config(c),
        snapshot(c.loops, c.oneShots),
        loops(static_cast<size_t>(c.loops)),
        oneShots(static_cast<size_t>(c.oneShots)),
        sent(static_cast<size_t>(c.groups)) {
    x.fill(0.5f);
    y.fill(0.5f);
    // Built in the body because it is given this object as its sink, and by then the report queue
    // and the snapshot exist.
    core = std::make_unique<EngineCore>(config, *this, snapshot);
  }

  // Audio thread.
  void Send(const EngineReport& report) override {
    // try_enqueue fails on a full queue where enqueue would allocate, which the audio thread must
    // not do. A sample to be released is then kept in overflow, since its pointer would otherwise
    // be lost; a status report is dropped.
    if (reports.try_enqueue(report)) return;
    if (report.type == EngineReport::Type::Release && overflowCount < overflow.size())
      overflow[overflowCount++] = report.data;
  }

  // The queue allows one producer at a time, but both the controlling thread and the decode
  // workers post, so the mutex makes them take turns. enqueue may allocate when the queue is full,
  // which is acceptable on these threads.
  void Post(const EngineCommand& command) {
    std::lock_guard lock(sendMutex);
    commands.enqueue(command);
  }

  // Throws on an index outside the configured slots. It takes no lock itself: a caller that reads
  // or writes the fields holds infoMutex.
  const SlotInfo& Info(SampleKind kind, int index) const {
    const auto& v = kind == SampleKind::Loop ? loops : oneShots;
    if (index < 0 || index >= static_cast<int>(v.size()))
      throw ArgumentError(fmt::format("no {} slot {}", kind == SampleKind::Loop ? "loop" : "one-shot", index));
    return v[static_cast<size_t>(index)];
  }
  SlotInfo& Info(SampleKind kind, int index) { return const_cast<SlotInfo&>(std::as_const(*this).Info(kind, index)); }

  uint64_t Load(SampleKind kind, int index, const std::filesystem::path& path, int group) {
    uint64_t generation;
    {
      std::lock_guard lock(infoMutex);
      SlotInfo& info = Info(kind, index);
      generation = nextGeneration++;
      // Loaded but not settled, with 0 frames, so GetOneshotDuration answers 0 until Decode fills
      // in the length. The new generation makes a decode still under way for this slot stale.
      info = SlotInfo{generation, true, false, false, 0};
    }
    EngineCommand load{EngineCommand::Type::LoadSlot, kind};
    load.index = index, load.group = group, load.generation = generation;
    // Posted before the job is submitted. The other way round, a quick worker could queue its
    // SampleReady ahead of the LoadSlot it belongs to.
    Post(load);
    auto job = [this, kind, index, generation, path] { Decode(kind, index, generation, path); };
    pool->Submit(
        job, kind == SampleKind::OneShot ? media::WorkerPool::Priority::Urgent : media::WorkerPool::Priority::Normal);
    return generation;
  }

  bool Current(SampleKind kind, int index, uint64_t generation) {
    std::lock_guard lock(infoMutex);
    return Info(kind, index).generation == generation;
  }

  // Worker thread.
  void Decode(SampleKind kind, int index, uint64_t generation, const std::filesystem::path& path) {
    // The slot was reloaded or unloaded while this job waited in the pool, so the file need not be
    // decoded at all.
    if (!Current(kind, index, generation)) return;
    std::unique_ptr<SampleData> data;
    try {
      media::DecodedAudio audio = media::DecodeAudioFile(path, media::AudioFormats::Samples, config.maxSampleSeconds);
      data = std::make_unique<SampleData>();
      data->frames = audio.Frames();
      data->samples = std::move(audio.samples);
    } catch (const std::exception& e) {
      log::Warn("sample {} stays silent: {}", path.filename().string(), e.what());
    }
    {
      std::lock_guard lock(infoMutex);
      SlotInfo& info = Info(kind, index);
      // Checked again because the slot may have changed during the decode. If this job has
      // generation 5 and an unload has since made it 6, the slot's facts stay as the unload left
      // them.
      if (info.generation == generation) {
        info.settled = true;
        info.failed = !data;
        info.frames = data ? data->frames : 0;
      }
    }
    // The type is chosen before data.release() below empties the pointer. From there the command
    // owns the samples, and it is posted even when the slot has moved on, with the generation to
    // tell it apart.
    EngineCommand c{data ? EngineCommand::Type::SampleReady : EngineCommand::Type::SampleFailed, kind};
    c.index = index, c.generation = generation, c.data = data.release();
    Post(c);
  }

  void Deliver(const EngineReport& r) {
    if (r.type == EngineReport::Type::Release) {
      // Comes before the listener check: samples must be freed even when nobody listens.
      delete r.data;
      return;
    }
    if (!listener) return;
    if (r.kind == SampleKind::Loop)
      listener->LoopStatusChanged(r.index, r.status, r.generation);
    else
      listener->OneshotStatusChanged(r.index, r.status, r.generation);
  }
};

RondixAudioEngine::RondixAudioEngine(const EngineConfig& config, const EngineOptions& options)
    : _impl(std::make_unique<Impl>(config)), _config(config) {
  _impl->pool = std::make_unique<media::WorkerPool>(options.decodeThreads);
}

RondixAudioEngine::~RondixAudioEngine() {
  Impl& s = *_impl;
  // Ends a take still being recorded, before anything else is taken down.
  s.recorder.Stop();
  {
    std::unique_lock lock(s.encodeMutex);
    s.encodesDone.wait(lock, [&s] { return s.encodesUnderWay == 0; });
  }
  // The workers go before the command queue is emptied, as a decode that ended later could still
  // post samples into it.
  s.pool.reset();
  // The reports delivered below are wanted only for the samples they free; the listener must not
  // be called from a destructor.
  SetListener(nullptr);
  // Commands that were never applied may still own decoded samples; for the others data is null
  // and the delete does nothing.
  EngineCommand c;
  while (s.commands.try_dequeue(c)) delete c.data;
  // No audio thread any more: let the core give back what it holds, then free everything.
  for (int i = 0; i < _config.loops; ++i) {
    EngineCommand u{EngineCommand::Type::UnloadSlot, SampleKind::Loop};
    u.index = i;
    s.core->Apply(u);
  }
  for (int i = 0; i < _config.oneShots; ++i) {
    EngineCommand u{EngineCommand::Type::UnloadSlot, SampleKind::OneShot};
    u.index = i;
    s.core->Apply(u);
  }
  std::vector<float> scratch(2 * 1024);
  s.core->Render(scratch.data(), 1024);  // lets fading voices end so that every sample is released
  DeliverReports();
  // Comes after the last Render, which may itself add to the list when the report queue is full.
  for (size_t i = 0; i < s.overflowCount; ++i) delete s.overflow[i];
}

void RondixAudioEngine::SetListener(RondixAudioEngineListener* listener) { _impl->listener = listener; }

void RondixAudioEngine::StartAudioEngine() { _impl->rendering = true; }
void RondixAudioEngine::StopAudioEngine() { _impl->rendering = false; }
bool RondixAudioEngine::IsRendering() const { return _impl->rendering.load(); }

void RondixAudioEngine::SetBPM(float bpm) {
  // Written as a negated range so that NaN is refused too: both comparisons are false for it,
  // while bpm < 20 || bpm > 400 would let it through.
  if (!(bpm >= 20 && bpm <= 400)) throw ArgumentError(fmt::format("tempo {} out of range", bpm));
  _impl->bpm = bpm;
  EngineCommand c{EngineCommand::Type::SetTempo};
  c.value = bpm;
  _impl->Post(c);
}

float RondixAudioEngine::Bpm() const { return _impl->bpm; }

uint64_t RondixAudioEngine::LoadLoop(int index, const std::filesystem::path& path, int group) {
  return _impl->Load(SampleKind::Loop, index, path, group);
}
uint64_t RondixAudioEngine::LoadOneshot(int index, const std::filesystem::path& path, int group) {
  return _impl->Load(SampleKind::OneShot, index, path, group);
}

void RondixAudioEngine::UnloadLoop(int index) {
  {
    std::lock_guard lock(_impl->infoMutex);
    auto& info = _impl->Info(SampleKind::Loop, index);
    // A fresh generation, so a decode still running for the old load cannot write its length here.
    // Settled at once, as there is nothing left to wait for.
    info = Impl::SlotInfo{_impl->nextGeneration++, false, true, false, 0};
  }
  EngineCommand c{EngineCommand::Type::UnloadSlot, SampleKind::Loop};
  c.index = index;
  _impl->Post(c);
}

void RondixAudioEngine::UnloadOneshot(int index) {
  {
    std::lock_guard lock(_impl->infoMutex);
    auto& info = _impl->Info(SampleKind::OneShot, index);
    info = Impl::SlotInfo{_impl->nextGeneration++, false, true, false, 0};
  }
  EngineCommand c{EngineCommand::Type::UnloadSlot, SampleKind::OneShot};
  c.index = index;
  _impl->Post(c);
}

void RondixAudioEngine::WaitForLoads() { _impl->pool->WaitIdle(); }

// A slot settles just before its SampleReady or SampleFailed command is posted, so true means the
// decoding is over, not that the audio thread already has the samples.
bool RondixAudioEngine::LoadsSettled() const {
  std::lock_guard lock(_impl->infoMutex);
  auto settled = [](const Impl::SlotInfo& info) { return info.settled; };
  return std::ranges::all_of(_impl->loops, settled) && std::ranges::all_of(_impl->oneShots, settled);
}

void RondixAudioEngine::StopAll() { _impl->Post({EngineCommand::Type::StopAll}); }

void RondixAudioEngine::StartSequencer() {
  _impl->sequencerWanted = true;
  _impl->Post({EngineCommand::Type::StartSequencer});
}

void RondixAudioEngine::StopSequencer() {
  _impl->sequencerWanted = false;
  _impl->Post({EngineCommand::Type::StopSequencer});
}

// Changes as soon as StartSequencer or StopSequencer is called, while GetGlobalBeatPosition
// follows the snapshot and can lag until the command has been rendered.
bool RondixAudioEngine::IsSequencerPlaying() const { return _impl->sequencerWanted.load(); }

float RondixAudioEngine::GetGlobalBeatPosition() const {
  const EngineSnapshot& s = _impl->snapshot;
  if (!s.sequencerRunning.load(std::memory_order_relaxed)) return 0;
  Tempo tempo(s.bpm.load(std::memory_order_relaxed));
  double beat = tempo.BeatAt(s.sequencerFrame.load(std::memory_order_relaxed));
  // Folds the running beat into the cycle: with 8 beats to a cycle, beat 19.5 gives 3.5.
  return static_cast<float>(std::fmod(beat, static_cast<double>(BeatsPerCycle)));
}

float RondixAudioEngine::GetLoopBeatPosition(int loopIndex) const {
  SampleState s = LoopStatus(loopIndex);
  // A loop waiting to stop still has a position. Any other state gives 0, and so does an unknown
  // index, which LoopStatus reports as Unloaded.
  return s == SampleState::Playing || s == SampleState::PendingStop ? GetGlobalBeatPosition() : 0.0f;
}

void RondixAudioEngine::StartLoop(int loopIndex, float beat) {
  // Called only for its range check, so that a bad index throws here on the caller's thread
  // instead of reaching the core. The other start and stop calls do the same.
  _impl->Info(SampleKind::Loop, loopIndex);
  EngineCommand c{EngineCommand::Type::StartLoop, SampleKind::Loop};
  c.index = loopIndex, c.value = beat;
  _impl->Post(c);
}

void RondixAudioEngine::StopLoop(int loopIndex, float beat) {
  _impl->Info(SampleKind::Loop, loopIndex);
  EngineCommand c{EngineCommand::Type::StopLoop, SampleKind::Loop};
  c.index = loopIndex, c.value = beat;
  _impl->Post(c);
}

void RondixAudioEngine::StartOneshot(int oneshotIndex) {
  _impl->Info(SampleKind::OneShot, oneshotIndex);
  EngineCommand c{EngineCommand::Type::StartOneShot, SampleKind::OneShot};
  c.index = oneshotIndex;
  _impl->Post(c);
}

void RondixAudioEngine::StopOneshot(int oneshotIndex) {
  _impl->Info(SampleKind::OneShot, oneshotIndex);
  EngineCommand c{EngineCommand::Type::StopOneShot, SampleKind::OneShot};
  c.index = oneshotIndex;
  _impl->Post(c);
}

float RondixAudioEngine::GetOneshotDuration(int oneshotIndex) const {
  std::lock_guard lock(_impl->infoMutex);
  const auto& info = _impl->Info(SampleKind::OneShot, oneshotIndex);
  // At 48 kHz, 24000 frames give 0.5 seconds.
  return static_cast<float>(static_cast<double>(info.frames) / SampleRate);
}

SampleState RondixAudioEngine::LoopStatus(int loopIndex) const {
  // Unlike the calls that change a slot, a status query answers for an unknown index and does not
  // throw.
  if (loopIndex < 0 || loopIndex >= _config.loops) return SampleState::Unloaded;
  return _impl->snapshot.loopStatus[static_cast<size_t>(loopIndex)].load();
}

SampleState RondixAudioEngine::OneshotStatus(int oneshotIndex) const {
  if (oneshotIndex < 0 || oneshotIndex >= _config.oneShots) return SampleState::Unloaded;
  return _impl->snapshot.oneShotStatus[static_cast<size_t>(oneshotIndex)].load();
}

void RondixAudioEngine::ActivateEffect(bool active, Effect effect) {
  _impl->active[static_cast<size_t>(effect)] = active;
  EngineCommand c{EngineCommand::Type::EffectActive};
  c.effect = effect, c.flag = active;
  _impl->Post(c);
}

bool RondixAudioEngine::IsEffectActived(Effect effect) const { return _impl->active[static_cast<size_t>(effect)]; }

void RondixAudioEngine::SendGroupToEffect(bool sent, int group, Effect effect) {
  // The group indexes the sent table below, so it must be checked first. IsGroupSentToEffect
  // answers false for such a group instead.
  if (group < 0 || group >= _config.groups) throw ArgumentError(fmt::format("no group {}", group));
  _impl->sent[static_cast<size_t>(group)][static_cast<size_t>(effect)] = sent;
  EngineCommand c{EngineCommand::Type::GroupSend};
  c.effect = effect, c.group = group, c.flag = sent;
  _impl->Post(c);
}

bool RondixAudioEngine::IsGroupSentToEffect(int group, Effect effect) const {
  if (group < 0 || group >= _config.groups) return false;
  return _impl->sent[static_cast<size_t>(group)][static_cast<size_t>(effect)];
}

void RondixAudioEngine::SetEffectXY(Effect effect, float x, float y) {
  // NaN and infinities become the centre, 0.5, the value both axes start from; finite values are
  // clamped, so 1.7 becomes 1 and -0.2 becomes 0. The getters then return the corrected value.
  auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.5f; };
  x = clamp(x), y = clamp(y);
  _impl->x[static_cast<size_t>(effect)] = x;
  _impl->y[static_cast<size_t>(effect)] = y;
  EngineCommand c{EngineCommand::Type::EffectXY};
  c.effect = effect, c.x = x, c.y = y;
  _impl->Post(c);
}

float RondixAudioEngine::GetEffectX(Effect effect) const { return _impl->x[static_cast<size_t>(effect)]; }
float RondixAudioEngine::GetEffectY(Effect effect) const { return _impl->y[static_cast<size_t>(effect)]; }

void RondixAudioEngine::StartRecord(const std::filesystem::path& rawPath) { _impl->recorder.Start(rawPath); }

std::string RondixAudioEngine::StopRecord() { return _impl->recorder.Stop(); }

double RondixAudioEngine::RecordedSeconds() const { return static_cast<double>(_impl->recorder.Frames()) / SampleRate; }

namespace {
// Flushes a file or, with O_DIRECTORY in the flags, a directory, whose entries need their own
// fsync for a rename to last. Throws IoError on failure.
void SyncToDisk(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw IoError(fmt::format("cannot open {} to flush it: {}", path.string(), std::strerror(errno)));
  const bool synced = ::fsync(fd) == 0;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!synced) throw IoError(fmt::format("cannot flush {}: {}", path.string(), std::strerror(error)));
}
}  // namespace

std::string RondixAudioEngine::EncodeAudioFile(const std::filesystem::path& rawPath,
                                               const std::filesystem::path& desiredPath) {
  std::filesystem::path partial = desiredPath;
  // Appended to the whole name, so take.aac is written as take.aac.part beside its target. Being
  // in the same directory, the rename replaces the target in one step and an unfinished encoding
  // never bears the final name.
  partial += ".part";
  try {
    std::ifstream in(rawPath, std::ios::binary);
    if (!in) throw IoError(fmt::format("no capture at {}", rawPath.string()));
    media::AacEncoder encoder(partial);
    std::vector<float> piece(8192 * 2);
    int64_t total = 0;
    while (in) {
      in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(piece.size() * sizeof(float)));
      // The last read usually comes up short and ends the loop, but gcount still tells what
      // arrived, so the tail is encoded. A stereo frame is 8 bytes and a cut-off one is left out:
      // 20 bytes give 2 frames.
      int64_t frames = in.gcount() / static_cast<std::streamsize>(2 * sizeof(float));
      if (frames > 0) encoder.Write(piece.data(), frames);
      total += frames;
    }
    if (total == 0) throw IoError("the capture is empty");
    encoder.Finish();
    // The record naming the take is written once this returns, so the take's bytes and then its name must be
    // on the disk first: after a power cut a record never names an empty file.
    SyncToDisk(partial, O_RDONLY);
    std::filesystem::rename(partial, desiredPath);
    SyncToDisk(desiredPath.parent_path().empty() ? "." : desiredPath.parent_path(), O_RDONLY | O_DIRECTORY);
    return desiredPath.string();
  } catch (const std::exception& e) {
    log::Warn("recording not encoded to {}: {}", desiredPath.string(), e.what());
    std::error_code ec;
    // The encoder has already been destroyed by the unwinding. The error_code form does not throw
    // if there is no partial file to remove.
    std::filesystem::remove(partial, ec);
    return {};
  }
}

void RondixAudioEngine::EncodeAudioFileAsync(const std::filesystem::path& rawPath,
                                             const std::filesystem::path& desiredPath,
                                             std::function<void(bool, std::string)> done) {
  Impl& s = *_impl;
  {
    // Counted before the submission, so the destructor cannot find zero while the job is still
    // queued and let the pool drop it.
    std::lock_guard lock(s.encodeMutex);
    ++s.encodesUnderWay;
  }
  // The reference to Impl stays valid because the destructor waits for this job. The callback runs
  // before the job is counted off, so it must not destroy the engine: the destructor would wait
  // for the very job it was called from.
  s.pool->Submit([&s, rawPath, desiredPath, done = std::move(done)] {
    std::string path = EncodeAudioFile(rawPath, desiredPath);
    bool ok = !path.empty();
    try {
      done(ok, ok ? path : desiredPath.string());
    } catch (const std::exception& e) {
      // Caught here so that the count below still goes down; otherwise the destructor would wait
      // for ever.
      log::Error("the answer of an encoding failed: {}", e.what());
    }
    std::lock_guard lock(s.encodeMutex);
    // Notified with the lock held, so the waiting destructor cannot go on to tear down the
    // condition variable during the call.
    if (--s.encodesUnderWay == 0) s.encodesDone.notify_all();
  });
}

void RondixAudioEngine::Render(float* out, int frames) {
  DenormalGuard guard;
  Impl& s = *_impl;
  // Commands are applied even while rendering is off, so the queue does not pile up and loads and
  // settings are in place when it resumes.
  EngineCommand c;
  while (s.commands.try_dequeue(c)) s.core->Apply(c);
  if (!s.rendering.load(std::memory_order_relaxed)) {
    std::fill_n(out, 2 * frames, 0.0f);
    return;
  }
  s.core->Render(out, frames);
  // Not reached while rendering is off, so a take leaves such stretches out and does not record
  // them as silence.
  s.recorder.Push(out, frames);
}

// Must be called regularly: it makes room in the report queue as well as freeing samples and
// calling the listener.
void RondixAudioEngine::DeliverReports() {
  EngineReport r;
  while (_impl->reports.try_dequeue(r)) _impl->Deliver(r);
}

}  // namespace host::sound
