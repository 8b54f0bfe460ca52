#pragma once
// A pack's preview: about 25 seconds arranged from its loops, as a listener would first hear the pack.
#include "tools/content-builder/Audio.h"
#include "tools/content-builder/Score.h"

#include <vector>

namespace rondix::content {

// `loops` holds the rendered samples in pad order (one-shots included, unused).
Audio ArrangePreview(const Pack& pack, const std::vector<Audio>& samples);

// One loop of each loop group, the `variant`-th of each, played together.
Audio Combination(const Pack& pack, const std::vector<Audio>& samples, int variant);
// The `variant`-th loop of the first group of each role a full arrangement holds (beat, percussion, bass,
// chords, lead and pad): the six loops the pack's levels are made for.
Audio FullMix(const Pack& pack, const std::vector<Audio>& samples, int variant);

}  // namespace rondix::content
