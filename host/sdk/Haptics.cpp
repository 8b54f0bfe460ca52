/*
 * Each call becomes one Record and passes through Keep, which stamps the current frame and drops
 * the oldest entry beyond MaxRecords, so the list reads as a timeline of requests.
 */
#include "host/sdk/Haptics.h"

#include "host/core/Host.h"

namespace host::sdk {

Haptics& Haptics::Get() { return Host::Current().Slot<Haptics>(); }

void Haptics::Keep(Record record) {
  record.frame = Host::Current().Time().frameCount;
  _records.push_back(record);
  if (_records.size() > MaxRecords) _records.pop_front();
}

void Haptics::PlayPreset(Preset preset) { Keep({Record::Kind::Preset, preset}); }

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
  // The preset only fills its place in the positional initialiser; kind tells which fields count.
  Keep({Record::Kind::Constant, Preset::LightImpact, amplitude, frequency, duration});
}

void Haptics::SetClipLevel(float level) { Keep({Record::Kind::Level, Preset::LightImpact, level}); }

void Haptics::SetClipFrequencyShift(float shift) { Keep({Record::Kind::FrequencyShift, Preset::LightImpact, shift}); }

void Haptics::Stop() { Keep({Record::Kind::Stop}); }

}  // namespace host::sdk
