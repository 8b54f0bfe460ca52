/*
 * Mixes a pack's rendered loops into longer or fuller audio. The arranged preview lays a table of
 * sections end to end, one loop cycle each, then levels, limits and fades the sum; the other two
 * mixes stack loops over a single cycle and leave their levels alone. All of them expect four
 * samples per group, in group order, so a loop sits at group * 4 + variant.
 */
#include "tools/content-builder/Preview.h"

#include "tools/content-builder/Loudness.h"

#include <algorithm>
#include <cmath>

namespace rondix::content {
namespace {

struct Layer {
  Role role;
  int deck;     // 0 A, 1 B
  int variant;  // which of the group's four loops
};

// Sections in playing order; a short preview keeps the first ones and the last.
const std::vector<std::vector<Layer>> kSections = {
    {{Role::Chords, 0, 0}, {Role::Pad, 1, 0}},
    {{Role::Chords, 0, 0}, {Role::Beat, 0, 0}, {Role::Percussion, 0, 0}, {Role::Pad, 1, 0}},
    {{Role::Beat, 0, 0}, {Role::Percussion, 0, 0}, {Role::Bass, 0, 0}, {Role::Chords, 0, 0}, {Role::Lead, 0, 0}},
    {{Role::Beat, 0, 1},
     {Role::Percussion, 0, 1},
     {Role::Bass, 0, 1},
     {Role::Chords, 0, 1},
     {Role::Lead, 0, 1},
     {Role::Effects, 1, 0}},
    {{Role::Beat, 1, 0}, {Role::Bass, 1, 0}, {Role::Pad, 1, 1}, {Role::Lead, 1, 0}, {Role::Chords, 0, 2}},
    {{Role::Beat, 0, 0},
     {Role::Percussion, 0, 2},
     {Role::Bass, 0, 0},
     {Role::Chords, 0, 0},
     {Role::Lead, 0, 2},
     {Role::Pad, 1, 0},
     {Role::Lead, 1, 1}},
    {{Role::Pad, 1, 2}, {Role::Chords, 0, 3}, {Role::Lead, 0, 0}},
};

// Looks in the deck's own six groups first, 0 to 5 or 6 to 11, then takes the first group of that
// role anywhere. Returns -1 when the pack has none, and the caller leaves the layer out.
int GroupOf(const Pack& pack, Role role, int deck) {
  for (int g = deck * 6; g < deck * 6 + 6; ++g)
    if (pack.groups[g].role == role) return g;
  for (int g = 0; g < (int)pack.groups.size(); ++g)
    if (pack.groups[g].role == role) return g;
  return -1;
}

}  // namespace

Audio ArrangePreview(const Pack& pack, const std::vector<Audio>& samples) {
  const long cycle = LoopFrames(pack.bpm);
  const double cycleSeconds = double(cycle) / kSampleRate;
  // Cycles of 4 seconds give 6 sections, numbers 0 to 4 and then 6. Cycles of 8 seconds would
  // round to 3, so the minimum of 4 applies and the preview lasts 32 seconds.
  int count = std::clamp(int(std::lround(25.0 / cycleSeconds)), 4, (int)kSections.size());
  std::vector<int> order;
  order.reserve(count);
  for (int i = 0; i < count - 1; ++i) order.push_back(i);
  order.push_back((int)kSections.size() - 1);

  Audio out(cycle * count);
  for (int s = 0; s < count; ++s)
    for (const Layer& layer : kSections[order[s]]) {
      int g = GroupOf(pack, layer.role, layer.deck);
      if (g < 0) continue;
      out.Mix(samples[g * 4 + layer.variant], s * cycle);
    }
  double loudness = IntegratedLoudness(out, false);
  // A mix measured at -20 LUFS is raised by 6 dB. Levelling comes first because the limiter below
  // works at fixed sample values: it leaves anything up to 0.7 alone and bends the rest towards
  // 0.89, so 1.0 becomes about 0.87.
  out.Scale(DbToGain(-14.0 - loudness));
  // A gentle limiter for the few peaks the sum may throw, then fades at both ends.
  for (long i = 0; i < out.Frames(); ++i)
    for (float* x : {&out.left[i], &out.right[i]})
      if (std::abs(*x) > 0.7f) *x = std::copysign(0.7f + 0.19f * std::tanh((std::abs(*x) - 0.7f) / 0.19f), *x);
  long fadeIn = kSampleRate / 50, fadeOut = std::min(out.Frames() / 4, long(2.5 * kSampleRate));
  for (long i = 0; i < fadeIn; ++i) {
    out.left[i] *= float(i) / fadeIn;
    out.right[i] *= float(i) / fadeIn;
  }
  // Counts back from the end, so the very last frame is multiplied by zero.
  for (long i = 0; i < fadeOut; ++i) {
    float g = float(i) / fadeOut;
    out.left[out.Frames() - 1 - i] *= g;
    out.right[out.Frames() - 1 - i] *= g;
  }
  return out;
}

Audio Combination(const Pack& pack, const std::vector<Audio>& samples, int variant) {
  Audio out(LoopFrames(pack.bpm));
  // One-shot groups are skipped but still counted in g, since their samples take up places in the
  // list.
  for (size_t g = 0; g < pack.groups.size(); ++g)
    if (pack.groups[g].role != Role::Shots) out.Mix(samples[g * 4 + variant], 0);
  return out;
}

Audio FullMix(const Pack& pack, const std::vector<Audio>& samples, int variant) {
  Audio out(LoopFrames(pack.bpm));
  for (Role role : {Role::Beat, Role::Percussion, Role::Bass, Role::Chords, Role::Lead, Role::Pad})
    for (size_t g = 0; g < pack.groups.size(); ++g)
      if (pack.groups[g].role == role) {
        out.Mix(samples[g * 4 + variant], 0);
        // Stops at the first group of the role, so a second one, such as the other deck's, is not
        // doubled up.
        break;
      }
  return out;
}

}  // namespace rondix::content
