#pragma once
// How long the flash of a pad's beat dot takes to rise (and as long to fade): one value for every pad, which the
// sample manager sets to half a beat of each pack it selects. Kept in a slot of the running host. Main thread.
namespace TreskScripts::Sample {

struct BeatHighlight {
  static constexpr float StartHalfDuration = 0.2f;  // seconds, until the first pack is selected
  static float BeatHighlightHalfDuration();
  static void SetBeatHighlightHalfDuration(float seconds);
};

}  // namespace TreskScripts::Sample
