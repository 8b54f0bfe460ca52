#pragma once
// How long each sample of a pack may play, from the pack's tempo: what its archive is checked against when it is
// unpacked, before the engine decodes every sample into memory at 48 kHz (a second of it is 384 kB).
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/content/UnzipFileStorage.h"

namespace TreskScripts::Sample {

struct SampleLength {
  // An encoder ends a loop on a whole frame, a few tens of milliseconds past its last beat.
  static constexpr double LoopMarginSeconds = 0.1;
  // A one-shot is a hit or a phrase left to ring out; the longest shipped one, a crash, lasts 7.8 s.
  static constexpr double OneShotSeconds = 10;

  // A loop lasts its 8 beats at `bpm`; never more than any sample may play.
  static double Longest(Gorrin::GorrinSampleType type, int bpm);
};

// Every sample of `pack` by its path in the archive.
QUVFiles::SampleLengths SampleLengthsOf(const Gorrin::GorrinSamplePack& pack);

}  // namespace TreskScripts::Sample
