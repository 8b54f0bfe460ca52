// Any bytes as a catalogue: its records or a FormatError, and records that turn into packs without harm.
#include "app/packs/catalogue/ConfigRaw.h"
#include "host/core/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto config = GorrinScripts::RemoteConfig::ParseConfigRaw({reinterpret_cast<const char*>(data), size});
    size_t samples = 0;
    if (config.packs)
      for (const auto& pack : *config.packs) samples += pack.samples ? pack.samples->size() : 0;
    (void)samples;
  } catch (const host::FormatError&) {
  }
  return 0;
}
