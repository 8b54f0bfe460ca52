#include "host/sound/SoundTypes.h"

#include <array>

namespace host::sound {

std::string_view StatusName(SampleStatus status) {
  static constexpr std::array<std::string_view, 6> Names = {"Unloaded",       "Stopped",     "PendingStart",
                                                            "PendingRestart", "PendingStop", "Playing"};
  return Names[static_cast<size_t>(status)];
}

}  // namespace host::sound
