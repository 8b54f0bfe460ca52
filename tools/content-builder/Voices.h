#pragma once
// The voices we synthesise ourselves, where the General MIDI set sounds thin: a tuned kick, an 808 sub-bass,
// a detuned saw stack, risers, noise sweeps, impacts and noise hits.
#include "tools/content-builder/Audio.h"
#include "tools/content-builder/Sequencer.h"

namespace rondix::content {

// Renders one note into `out` from frame `start` (its tail may run past the note). `previous` is the note this
// one glides from, if any. The kick is tuned to the key's tonic.
void RenderVoice(const Pack& pack, const Note& note, const Note* previous, long start, long length, Audio& out);

// How long a voice keeps sounding after its note ends, in seconds.
double VoiceTail(const Instrument& instrument);

}  // namespace rondix::content
