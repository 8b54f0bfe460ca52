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
};

// A loop's patterns repeat until they fill the cycle; a one-shot's play once.
// Throws std::runtime_error naming the score line of a malformed pattern.
std::vector<Note> Sequence(const Pack& pack, const Part& part, bool repeat);

}  // namespace rondix::content
