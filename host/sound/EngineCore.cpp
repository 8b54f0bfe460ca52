/*
 * Carries out commands on sample slots and renders the outcome as interleaved stereo. Apply
 * changes a slot at once or queues a start or stop for a beat, which Resolve turns into a
 * sequencer frame. RenderBlock cuts a block wherever such a frame or a new cycle falls, so
 * ApplyDueEvents acts exactly between two segments. Voices add into one buffer per group, and
 * those pass through the effect rack and the limiter. Retired samples go back through the sink
 * once no voice reads them.
 */
#include "host/sound/EngineCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host::sound {

// Slots and group buffers get their final size here and are not resized later, so rendering need
// not allocate them and pointers to slots stay valid.
EngineCore::EngineCore(const EngineConfig& config, ReportSink& sink, EngineSnapshot& snapshot)
    : _config(config),
      _sink(sink),
      _snapshot(snapshot),
      _loops(static_cast<size_t>(config.loops)),
      _oneShots(static_cast<size_t>(config.oneShots)),
      _groupBuffers(static_cast<size_t>(config.groups)),
      _groupInputs(static_cast<size_t>(config.groups), nullptr),
      _rack(config.groups) {
  for (int i = 0; i < config.loops; ++i) _loops[i].kind = SampleKind::Loop, _loops[i].index = i;
  for (int i = 0; i < config.oneShots; ++i) _oneShots[i].kind = SampleKind::OneShot, _oneShots[i].index = i;
}

EngineCore::Slot* EngineCore::SlotOf(SampleKind kind, int index) {
  auto& slots = kind == SampleKind::Loop ? _loops : _oneShots;
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return &slots[static_cast<size_t>(index)];
}

SampleState EngineCore::Slot::State() const {
  // The order of the tests matters: a queued action hides the play state beneath it, so a loop
  // still sounding until its stop beat reports PendingStop.
  if (play == Play::Unloaded) return SampleState::Unloaded;
  if (queued == Queued::Start) return SampleState::PendingStart;
  if (Stopping()) return SampleState::PendingStop;
  return play == Play::Playing ? SampleState::Playing : SampleState::Stopped;
}

void EngineCore::Set(Slot& slot, Play play, Queued queued) {
  slot.play = play;
  slot.queued = queued;
  const SampleState state = slot.State();
  if (slot.reported == state) return;
  slot.reported = state;
  _sink.Send({EngineReport::Type::Status, slot.kind, state, slot.index, slot.generation, nullptr});
}

// The frame of the next occurrence of a beat of the cycle. A beat that passed only just now is taken as
// now: the command was meant for it and arrived late, and waiting a whole cycle would be wrong.
int64_t EngineCore::Resolve(double beat, int64_t now) const {
  double b = std::fmod(beat, static_cast<double>(BeatsPerCycle));
  // The negated test also catches NaN, which becomes beat 0. With 8 beats to a cycle, -1 becomes
  // 7.
  if (!(b >= 0)) b = b < 0 ? b + BeatsPerCycle : 0;
  if (std::fabs(b - std::round(b)) < 1e-6) b = std::round(b);
  if (b >= BeatsPerCycle) b = 0;
  const int64_t cycle = _tempo.CycleOf(now);
  const int64_t window = std::min<int64_t>(LateWindowMax, _tempo.FramesPerBeatFloor());
  // The search starts a cycle back because a beat near the end of the last cycle may have only
  // just passed. With 24000 frames to a beat and 8 beats to a cycle, beat 2 lies at frame 48000:
  // asked for at 50000 it is 2000 late and gives 50000; asked for at 60000 it is outside the 9600
  // window and gives 240000.
  for (int64_t c = cycle - 1; c <= cycle + 1; ++c) {
    int64_t at = _tempo.FrameOfBeat(static_cast<double>(c * BeatsPerCycle) + b);
    if (at >= now) return at;
    if (now - at <= window) return now;
  }
  return _tempo.FrameOfBeat(static_cast<double>((cycle + 2) * BeatsPerCycle) + b);
}

void EngineCore::ResolvePending(int64_t now) {
  for (auto& s : _loops) {
    if (s.queued == Queued::Start) s.startAt = Resolve(s.startBeat, now);
    if (s.Stopping()) s.stopAt = Resolve(s.stopBeat, now);
  }
  // A swap keeps its two halves on one frame.
  for (auto& s : _loops) {
    if (s.queued != Queued::Start) continue;
    for (auto& o : _loops)
      if (&o != &s && o.group == s.group && o.queued == Queued::StopForSwap) o.stopAt = s.startAt;
  }
}

// Withdraws a start together with the swap stops of its group, so the loop that was to be replaced
// plays on. A plain Stop is left in place.
void EngineCore::CancelStart(Slot& slot) {
  slot.startAt = -1;
  Queue(slot, Queued::None);
  for (auto& o : _loops) {
    if (&o == &slot || o.group != slot.group || o.queued != Queued::StopForSwap) continue;
    o.stopAt = -1;
    Queue(o, Queued::None);
  }
}

void EngineCore::StartLoop(Slot& slot, double beat) {
  if (!slot.Loaded() || slot.failed) return;
  // Only one loop of a group plays: a pending start of another one is replaced.
  for (auto& o : _loops) {
    // Swap stops stay queued here and are aimed at the new beat below, so a loop being replaced
    // sends no passing Playing report.
    if (&o == &slot || o.group != slot.group || o.queued != Queued::Start) continue;
    o.startAt = -1;
    Queue(o, Queued::None);
  }
  // A loop that already sounds just keeps playing: its own stop and the group's swap stops are
  // lifted, and the beat is not used.
  if (slot.Sounding()) {
    if (slot.Stopping()) {
      slot.stopAt = -1;
      Queue(slot, Queued::None);
    }
    for (auto& o : _loops)
      if (&o != &slot && o.group == slot.group && o.queued == Queued::StopForSwap) {
        o.stopAt = -1;
        Queue(o, Queued::None);
      }
    return;
  }
  slot.startBeat = beat;
  // While the sequencer stands still, the start holds just its beat; StartSequencer resolves it.
  slot.startAt = _running ? Resolve(beat, _frame) : -1;
  Queue(slot, Queued::Start);
  for (auto& o : _loops) {
    if (&o == &slot || o.group != slot.group || !o.Sounding()) continue;
    o.stopBeat = beat;
    o.stopAt = slot.startAt;
    Queue(o, Queued::StopForSwap);
  }
}

void EngineCore::StopLoop(Slot& slot, double beat) {
  if (slot.queued == Queued::Start) return CancelStart(slot);
  if (!slot.Sounding()) return;
  slot.stopBeat = beat;
  slot.stopAt = _running ? Resolve(beat, _frame) : _frame;
  // A loop waiting as StopForSwap becomes a plain Stop, so cancelling the other loop's start no
  // longer keeps it playing.
  Queue(slot, Queued::Stop);
}

// A fade that reaches silence by the end of the file at the latest, so that it never ends on a step.
int EngineCore::FadeLength(int64_t framesLeft) {
  // The lower bound keeps the divisions by the ramp length valid: 5000 frames left give 240, 100
  // give 100, and 0 or fewer give 1.
  return static_cast<int>(std::clamp<int64_t>(framesLeft, 1, StopFade));
}

// Moves the main voice into a tail that fades by itself, which frees main for an immediate
// restart. A locked voice stores no position of its own, so the caller passes its offset in the
// cycle; for a free voice that argument is ignored.
void EngineCore::FadeOut(Slot& slot, int64_t lockedPosition) {
  Voice& m = slot.main;
  if (!m.active) return;
  m.active = false;
  if (!m.data) return;
  Voice* tail = &slot.tails[0];
  for (auto& t : slot.tails)
    if (!t.active || t.gain < tail->gain) tail = &t;
  *tail = m;
  tail->active = true;
  tail->locked = false;
  tail->position = m.locked ? lockedPosition : m.position;
  tail->ramp = FadeLength(m.data->frames - tail->position);
  // The ramp starts from the present gain, so a voice cut halfway through its fade-in falls from
  // 0.5 to 0 without a jump.
  tail->step = -m.gain / static_cast<float>(tail->ramp);
  tail->endsWithRamp = true;
}

// The slot's data may still be null: the voice is then active but silent until SampleReady hands
// it the samples.
void EngineCore::BeginLoop(Slot& slot, int64_t now, bool catchUp) {
  (void)now;
  Voice& m = slot.main;
  m = Voice{};
  m.data = slot.data;
  m.active = true;
  m.locked = true;
  if (catchUp) m.gain = 0, m.step = 1.0f / CatchUpFade, m.ramp = CatchUpFade;
}

void EngineCore::StrikeOneShot(Slot& slot) {
  FadeOut(slot, 0);
  Voice& m = slot.main;
  m = Voice{};
  m.data = slot.data;
  m.active = true;
  Set(slot, Play::Playing);
}

void EngineCore::Release(Slot& slot) {
  if (!slot.retiring) return;
  // Voices are detached before the report goes out, because the report promises that none reads
  // the data any more.
  for (auto* v : {&slot.main, &slot.tails[0], &slot.tails[1]})
    if (v->data == slot.retiring) v->active = false, v->data = nullptr;
  _sink.Send({EngineReport::Type::Release, slot.kind, slot.reported, slot.index, 0, slot.retiring});
  slot.retiring = nullptr;
}

void EngineCore::Retire(Slot& slot) {
  if (!slot.data) return;
  // A slot holds one retiring sample at a time, so replacing a second one during the first one's
  // fade cuts that fade short.
  Release(slot);
  slot.retiring = slot.data;
  slot.data = nullptr;
}

void EngineCore::CollectRetired() {
  auto collect = [this](Slot& s) {
    if (!s.retiring) return;
    for (auto* v : {&s.main, &s.tails[0], &s.tails[1]})
      if (v->active && v->data == s.retiring) return;
    Release(s);
  };
  for (auto& s : _loops) collect(s);
  for (auto& s : _oneShots) collect(s);
}

void EngineCore::Apply(const EngineCommand& c) {
  using T = EngineCommand::Type;
  Slot* slot = SlotOf(c.kind, c.index);
  switch (c.type) {
    case T::SetTempo: {
      Tempo next(c.value);
      // The position in beats is kept: at 48 kHz, beat 4 is frame 96000 at 120 bpm and 192000 at
      // 60 bpm. Frames resolved under the old tempo no longer fit, hence ResolvePending once
      // _tempo is replaced.
      if (_running) {
        double beat = _tempo.BeatAt(_frame);
        _frame = next.FrameOfBeat(beat);
        _wrapDone = next.CycleStart(next.CycleOf(_frame));
      }
      _tempo = next;
      if (_running) ResolvePending(_frame);
      break;
    }
    case T::LoadSlot:
      if (!slot) break;
      FadeOut(*slot, _frame - _tempo.CycleStart(_tempo.CycleOf(_frame)));
      if (slot->queued == Queued::Start) CancelStart(*slot);
      Retire(*slot);
      slot->generation = c.generation;
      // RenderSegment indexes the group buffers with this value without checking it.
      slot->group = std::clamp(c.group, 0, _config.groups - 1);
      slot->failed = false;
      slot->startAt = slot->stopAt = -1;
      slot->play = Play::Stopped, slot->queued = Queued::None;
      // Reported even when it was stopped before: the report carries the new load's generation.
      slot->reported = SampleState::Stopped;
      _sink.Send({EngineReport::Type::Status, slot->kind, slot->reported, slot->index, slot->generation, nullptr});
      break;
    case T::SampleReady:
      // Samples for an unloaded slot, another generation or a slot already filled are handed
      // straight back, so the buffer is not lost.
      if (!slot || !slot->Loaded() || slot->generation != c.generation || slot->data) {
        _sink.Send({EngineReport::Type::Release, c.kind, SampleState::Unloaded, c.index, 0, c.data});
        break;
      }
      slot->data = c.data;
      // The loop reached its beat before its samples came and has been running silently. It joins
      // at the cycle's current offset, so it fades in.
      if (slot->main.active && slot->main.locked) {
        slot->main.data = c.data;
        slot->main.gain = 0, slot->main.step = 1.0f / CatchUpFade, slot->main.ramp = CatchUpFade;
      }
      if (slot->kind == SampleKind::OneShot && slot->queued == Queued::Start) StrikeOneShot(*slot);
      break;
    case T::SampleFailed:
      if (!slot || slot->generation != c.generation) break;
      slot->failed = true;
      if (slot->queued == Queued::Start && slot->kind == SampleKind::Loop) CancelStart(*slot);
      slot->main.active = false;
      slot->stopAt = -1;
      if (slot->Loaded()) Set(*slot, Play::Stopped);
      break;
    case T::UnloadSlot:
      if (!slot || !slot->Loaded()) break;
      if (slot->queued == Queued::Start && slot->kind == SampleKind::Loop) CancelStart(*slot);
      FadeOut(*slot, _frame - _tempo.CycleStart(_tempo.CycleOf(_frame)));
      // The fading tail goes on reading the retired samples until CollectRetired finds it
      // finished.
      Retire(*slot);
      slot->failed = false;
      slot->startAt = slot->stopAt = -1;
      Set(*slot, Play::Unloaded);
      break;
    case T::StartLoop:
      if (slot) StartLoop(*slot, c.value);
      break;
    case T::StopLoop:
      if (slot) StopLoop(*slot, c.value);
      break;
    case T::StartOneShot:
      if (!slot || !slot->Loaded() || slot->failed) break;
      if (slot->data)
        StrikeOneShot(*slot);
      else
        Queue(*slot, Queued::Start);
      break;
    case T::StopOneShot:
      if (!slot || !slot->Loaded()) break;
      FadeOut(*slot, 0);
      Set(*slot, Play::Stopped);
      break;
    case T::StopAll:
    case T::StopSequencer: {
      // Taken before _frame is reset below, since FadeOut needs the place in the cycle.
      // StopSequencer leaves one-shots sounding; StopAll ends them but lets the sequencer run on.
      const int64_t offset = _running ? _frame - _tempo.CycleStart(_tempo.CycleOf(_frame)) : 0;
      for (auto& s : _loops) {
        if (!s.Loaded()) continue;
        FadeOut(s, offset);
        s.startAt = s.stopAt = -1;
        Set(s, Play::Stopped);
      }
      if (c.type == T::StopSequencer) {
        _running = false;
        _frame = 0;
        break;
      }
      for (auto& s : _oneShots) {
        if (!s.Loaded()) continue;
        FadeOut(s, 0);
        Set(s, Play::Stopped);
      }
      break;
    }
    case T::StartSequencer:
      if (_running) break;
      _running = true;
      _frame = 0;
      _wrapDone = 0;
      ResolvePending(0);
      break;
    case T::EffectActive:
      _rack.SetActive(c.effect, c.flag);
      break;
    case T::GroupSend:
      _rack.SetSent(c.group, c.effect, c.flag);
      break;
    case T::EffectXY:
      _rack.SetXY(c.effect, c.x, c.y);
      break;
  }
}

void EngineCore::ApplyDueEvents(int64_t now) {
  if (!_running) return;
  const int64_t cycle = _tempo.CycleOf(now);
  const int64_t cycleStart = _tempo.CycleStart(cycle);
  // The equality can be relied on because RenderBlock begins a segment at each cycle start. Tails
  // come before starts, so a loop beginning on this frame gets none from a pass it did not play.
  if (now == cycleStart && now > 0 && _wrapDone != now) {
    // A file longer than the cycle: the end of the pass rings on under the next one, fading.
    _wrapDone = now;
    const int64_t passLength = now - _tempo.CycleStart(cycle - 1);
    for (auto& s : _loops) {
      Voice& m = s.main;
      // After a pass of 192000 frames, a file of 192008 simply wraps, while one of 200000 leaves a
      // tail from frame 192000.
      if (!m.active || !m.locked || !m.data || m.data->frames <= passLength + PassSlack) continue;
      Voice* tail = &s.tails[0];
      for (auto& t : s.tails)
        if (!t.active || t.gain < tail->gain) tail = &t;
      *tail = m;
      tail->locked = false;
      tail->position = passLength;
      tail->ramp = FadeLength(m.data->frames - passLength);
      tail->step = -m.gain / static_cast<float>(tail->ramp);
      tail->endsWithRamp = true;
    }
  }
  for (auto& s : _loops) {
    if (!s.Stopping() || s.stopAt < 0 || s.stopAt > now) continue;
    FadeOut(s, now - cycleStart);
    s.stopAt = -1;
    Set(s, Play::Stopped);
  }
  for (auto& s : _loops) {
    if (s.queued != Queued::Start || s.startAt < 0 || s.startAt > now) continue;
    // On its beat a loop starts with its first frame intact; joined later, it fades in.
    bool onBeat = s.startAt == now && _tempo.FrameOfBeat(std::floor(_tempo.BeatAt(now) + 1e-9)) == now;
    s.startAt = -1;
    BeginLoop(s, now, !onBeat);
    Set(s, Play::Playing);
  }
}

// A segment does not cross a cycle start, so a locked position can run forward from lockedOffset
// without wrapping.
void EngineCore::RenderVoice(Voice& v, float* out, int from, int to, int64_t lockedOffset, int64_t passLength) {
  if (!v.active || !v.data) return;
  const float* src = v.data->samples.data();
  const int64_t length = v.data->frames;
  int64_t pos = v.locked ? lockedOffset : v.position;
  // A file that ends well before its pass fades out over its last frames rather than stop dead.
  const bool endsEarly = v.locked && length + PassSlack < passLength;
  const int64_t fadeFrom = endsEarly ? std::max<int64_t>(0, length - CatchUpFade) : length;
  int f = from;
  while (f < to && pos < length) {
    if (v.ramp > 0 || pos >= fadeFrom) {
      // The closing fade runs from 96/96 down to 1/96 on the last frame, multiplied with any ramp
      // still under way.
      const float g = pos >= fadeFrom ? v.gain * static_cast<float>(length - pos) / CatchUpFade : v.gain;
      out[2 * f] += src[2 * pos] * g;
      out[2 * f + 1] += src[2 * pos + 1] * g;
      ++f, ++pos;
      if (v.ramp > 0) {
        v.gain += v.step;
        if (--v.ramp == 0) {
          if (v.endsWithRamp) {
            v.active = false;
            return;
          }
          // Set outright, because adding 1/96 ninety-six times may miss 1 by rounding.
          v.gain = 1;
        }
      }
      continue;
    }
    int n = static_cast<int>(std::min<int64_t>(to - f, fadeFrom - pos));
    const float g = v.gain;
    const float* s = src + 2 * pos;
    float* d = out + 2 * f;
    for (int i = 0; i < 2 * n; ++i) d[i] += s[i] * g;
    f += n, pos += n;
  }
  // A pass a frame or so longer than its file: the last frame holds until the wrap.
  if (v.locked && !endsEarly && length > 0)
    for (; f < to; ++f) {
      out[2 * f] += src[2 * (length - 1)] * v.gain;
      out[2 * f + 1] += src[2 * (length - 1) + 1] * v.gain;
    }
  // A locked voice past the end of its file stays active, because the next cycle takes its offset
  // back to 0.
  if (!v.locked) {
    v.position = pos;
    if (pos >= length) v.active = false;
  }
}

void EngineCore::RenderSegment(int from, int to) {
  int64_t lockedOffset = 0, passLength = 0;
  if (_running) {
    const int64_t now = _frame + from;
    const int64_t cycle = _tempo.CycleOf(now);
    lockedOffset = now - _tempo.CycleStart(cycle);
    passLength = _tempo.CycleStart(cycle + 1) - _tempo.CycleStart(cycle);
  }
  auto render = [&](Slot& s) {
    if (!s.main.active && !s.tails[0].active && !s.tails[1].active) return;
    auto g = static_cast<size_t>(s.group);
    // The whole buffer is cleared at the group's first voice, since later segments of the block
    // write further along it. A group without voices keeps its null input.
    if (!_groupInputs[g]) {
      std::memset(_groupBuffers[g].data(), 0, sizeof(float) * 2 * MaxBlock);
      _groupInputs[g] = _groupBuffers[g].data();
    }
    float* out = _groupBuffers[g].data();
    if (!s.main.locked || _running) RenderVoice(s.main, out, from, to, lockedOffset, passLength);
    for (auto& t : s.tails) RenderVoice(t, out, from, to, 0, passLength);
    if (s.kind == SampleKind::OneShot && s.Sounding() && s.queued == Queued::None && !s.main.active)
      Set(s, Play::Stopped);
  };
  for (auto& s : _loops) render(s);
  for (auto& s : _oneShots) render(s);
}

void EngineCore::RenderBlock(float* out, int frames) {
  std::fill(_groupInputs.begin(), _groupInputs.end(), nullptr);
  int at = 0;
  while (at < frames) {
    const int64_t now = _frame + at;
    ApplyDueEvents(now);
    int next = frames;
    if (_running) {
      // Events at now were handled just above, so skipping them keeps next beyond at and the loop
      // advancing. With _frame at 191900, a cycle start at 192000 splits a block of 256 into 0 to
      // 100 and 100 to 256.
      auto clip = [&](int64_t event) {
        if (event > now && event - _frame < next) next = static_cast<int>(event - _frame);
      };
      clip(_tempo.CycleStart(_tempo.CycleOf(now) + 1));
      for (auto& s : _loops) {
        if (s.queued == Queued::Start && s.startAt >= 0) clip(s.startAt);
        if (s.Stopping() && s.stopAt >= 0) clip(s.stopAt);
      }
    }
    RenderSegment(at, next);
    at = next;
  }
  if (_running) _frame += frames;
  // The rack adds to what is there, so the output must start from silence.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  _rack.Process(_groupInputs.data(), out, frames, _tempo);
  _limiter.Process(out, frames);
}

void EngineCore::Publish() {
  // Relaxed stores keep each value whole but do not tie them together: a reader may see a new
  // frame beside an older status.
  _snapshot.sequencerFrame.store(_frame, std::memory_order_relaxed);
  _snapshot.sequencerRunning.store(_running, std::memory_order_relaxed);
  _snapshot.bpm.store(_tempo.Bpm(), std::memory_order_relaxed);
  for (size_t i = 0; i < _loops.size(); ++i)
    _snapshot.loopStatus[i].store(_loops[i].reported, std::memory_order_relaxed);
  for (size_t i = 0; i < _oneShots.size(); ++i)
    _snapshot.oneShotStatus[i].store(_oneShots[i].reported, std::memory_order_relaxed);
}

void EngineCore::Render(float* out, int frames) {
  while (frames > 0) {
    int n = std::min(frames, MaxBlock);
    RenderBlock(out, n);
    out += 2 * n;
    frames -= n;
  }
  CollectRetired();
  Publish();
}

}  // namespace host::sound
