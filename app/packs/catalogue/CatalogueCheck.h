#pragma once
// What a catalogue must hold before it is taken in: everything that the packs, the pads and the lessons would
// otherwise fail on later, at every start, once the copy is stored.
#include "app/packs/catalogue/ConfigRaw.h"

#include <string_view>

namespace GorrinScripts {

// The pack every installation can fall back to.
inline constexpr std::string_view DefaultSamplePackId = "city_trap";

// Raises FormatError naming the first fault: a required key missing, a tempo that is not positive, an unknown
// loop type, a pad position outside 36 to 83 or used twice in a pack, more loops or one-shots than a pack holds,
// a sample path that leaves its archive's folder, an empty or repeated pack id, a repeated category or lesson
// id, a lesson without a first step to tap, with a pad outside 36 to 84 or with one off the grid in its first
// step, or no default pack. A category's pack ids that name no pack,
// or repeat one, are dropped with a warning. Any thread.
void CheckCatalogue(RemoteConfig::ConfigRaw& config);

}  // namespace GorrinScripts
