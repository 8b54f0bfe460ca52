/*
 * Looks a sample state's number up in a table of names, whose order must therefore match the
 * enum's values.
 */
#include "host/sound/SoundTypes.h"

#include <array>

namespace host::sound {

std::string SampleStateName(SampleState state) {
  static constexpr std::array<const char*, 6> Names = {"Unloaded",       "Stopped",     "PendingStart",
                                                       "PendingRestart", "PendingStop", "Playing"};
  auto index = static_cast<size_t>(state);
  return index < Names.size() ? Names[index] : std::to_string(index);
}

}  // namespace host::sound
