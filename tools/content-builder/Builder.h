#pragma once
// Builds everything the app ships and serves from the sources under content/: renders the changed packs in
// parallel, encodes and zips their samples, arranges their previews, draws their covers, and writes the
// catalogue, the embedded copies and a manifest of the served files, and zips the screen configuration.
#include <filesystem>
#include <string>

namespace rondix::content {

// The General MIDI sound font of the system's package.
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";

struct BuildOptions {
  std::filesystem::path source;  // content/
  std::filesystem::path output;  // <build>/content
  std::string soundFont = kSoundFont;
  int jobs = 0;            // 0: one per core, at most 8
  bool checkOnly = false;  // render every pack, print the table of its checks, write nothing
};

// Returns the process exit code; reasons go to standard error.
int Build(const BuildOptions& options);

}  // namespace rondix::content
