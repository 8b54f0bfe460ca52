#pragma once
// Loudness after ITU-R BS.1770: K-weighted, gated, in LUFS. Loops are measured as they repeat, so the filters
// run over the cycle once before the measured pass.
#include "tools/content-builder/Audio.h"

namespace rondix::content {

double IntegratedLoudness(const Audio& audio, bool cyclic);
// The loudest 400 ms window: how loud a short one-shot sounds.
double MaxMomentaryLoudness(const Audio& audio);

}  // namespace rondix::content
