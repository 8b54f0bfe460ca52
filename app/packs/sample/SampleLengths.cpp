/*
 * Derives an upper limit in seconds for each sample from its type and the pack's tempo.
 */
#include "app/packs/sample/SampleLengths.h"

#include "app/audio/AudioEngineConstants.h"

#include <algorithm>

namespace TreskScripts::Sample {

double SampleLength::Longest(Gorrin::GorrinSampleType type, int bpm) {
  double seconds = OneShotSeconds;
  // At 120 bpm a loop gets 8 * 60 / 120 + 0.1 = 4.1 s. A tempo below 1 counts as 1, which avoids
  // dividing by zero.
  if (type == Gorrin::GorrinSampleType::Loop)
    seconds = QUVAudio::AudioEngineConstants::BeatsPerLoop * 60.0 / std::max(bpm, 1) + LoopMarginSeconds;
  return std::min(seconds, QUVFiles::UnzipFileStorageImpl::MaxSampleSeconds);
}

QUVFiles::SampleLengths SampleLengthsOf(const Gorrin::GorrinSamplePack& pack) {
  QUVFiles::SampleLengths lengths;
  for (const auto& sample : pack.Samples())
    lengths.secondsByPath.insert_or_assign(sample.FilePath(), SampleLength::Longest(sample.Type(), pack.Bpm()));
  return lengths;
}

}  // namespace TreskScripts::Sample
