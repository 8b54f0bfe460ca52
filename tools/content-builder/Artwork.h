#pragma once
// Covers, banners and the cross-promotion backgrounds, drawn in code: night-stage scenes, each pack its own
// motif and palette.
#include <filesystem>
#include <string>
#include <vector>

namespace rondix::content {

struct Artwork {
  std::string motif;                 // towers, rings, grid, rain, burst, sun, stage
  std::vector<std::string> palette;  // "rrggbb": ground, then three accents
  unsigned seed = 0;
};

// Writes a PNG of the given size. Throws std::runtime_error when the file cannot be written.
void DrawArtwork(const Artwork& art, int width, int height, const std::filesystem::path& path);

}  // namespace rondix::content
