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

}  // namespace rondix::content
