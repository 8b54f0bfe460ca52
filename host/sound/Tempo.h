#pragma once
// Beats derived from frames, exactly. A tempo is kept in thousandths of a beat per minute, so that beat n
// begins at floor(n * 60 * 48000 * 1000 / milliBpm) in integers: no error accumulates, however long it runs.
#include <cstdint>

namespace host::sound {

constexpr int SampleRate = 48000;
constexpr int BeatsPerCycle = 8;

class Tempo {
 public:
  explicit Tempo(double bpm = 120.0);

  double Bpm() const { return static_cast<double>(_milliBpm) / 1000.0; }
  // The first frame of beat n, counted from the sequencer's start; n may be negative.
  int64_t BeatFrame(int64_t beat) const;
  // The beat under a frame: the largest n with BeatFrame(n) <= frame.
  int64_t BeatIndexAt(int64_t frame) const;
  // The position in beats of a frame, as a fraction.
  double BeatAt(int64_t frame) const;
  // The frame of a fractional beat: exact for whole beats.
  int64_t FrameOfBeat(double beat) const;
  int64_t CycleOf(int64_t frame) const;  // which 8-beat cycle a frame lies in
  int64_t CycleStart(int64_t cycle) const { return BeatFrame(cycle * BeatsPerCycle); }
  int64_t FramesPerBeatFloor() const { return BeatFrame(1); }

 private:
  static constexpr int64_t FrameTicks = int64_t{60} * SampleRate * 1000;  // frames per beat, times milliBpm
  int64_t _milliBpm;
};

}  // namespace host::sound
