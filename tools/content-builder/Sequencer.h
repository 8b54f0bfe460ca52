#pragma once
// Turns a part's pattern lines into notes on the beat grid of the 8-beat cycle.
#include "tools/content-builder/Score.h"

#include <string>
#include <vector>

namespace rondix::content {

struct Note {
  const Instrument* instrument = nullptr;
  double beat = 0;   // from the cycle's start, swing and lag included
  double beats = 0;  // sounding length
  int midi = 60;
  int velocity = 90;  // 1..127
  double spread = 1;  // the humanised share of that velocity, 1 - human..1 + human
};

// The spread of a played loop whose part names none: velocity by this fraction either way, timing up to this
// many seconds late.
constexpr double kPlayedHuman = 0.12;
constexpr double kPlayedLag = 0.004;

// A loop's patterns repeat until they fill the cycle; a one-shot's play once.
// Throws std::runtime_error naming the score line of a malformed pattern.
std::vector<Note> Sequence(const Pack& pack, const Part& part, bool repeat);

}  // namespace rondix::content
