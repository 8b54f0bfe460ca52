/*
 * Reads and writes a single number of seconds kept in the host's slot, which begins at
 * StartHalfDuration through the member initialiser of HalfDuration.
 */
#include "app/packs/sample/BeatHighlight.h"

#include "host/core/Host.h"

namespace TreskScripts::Sample {
namespace {
struct HalfDuration {
  float seconds = BeatHighlight::StartHalfDuration;
};
}  // namespace

float BeatHighlight::BeatHighlightHalfDuration() { return host::Host::Current().Slot<HalfDuration>().seconds; }

void BeatHighlight::SetBeatHighlightHalfDuration(float seconds) {
  host::Host::Current().Slot<HalfDuration>().seconds = seconds;
}

}  // namespace TreskScripts::Sample
