#pragma once
// The file ids of everything a pack ships and the catalogue file that lists them.
#include "tools/content-builder/Score.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace rondix::content {

// A cover or banner: its key in the catalogue and its size in pixels.
struct CoverSize {
  const char* key;
  int width, height;
};
const std::vector<CoverSize>& CoverSizes();

// The two cross-promotion backgrounds the catalogue's banner shows, under the ids the app asks for.
struct Background {
  const char* fileId;
  int width, height;
};
const std::vector<Background>& CrossPromotionBackgrounds();

// An id in the form of a UUID, from what the file is and the score it comes from, so that a changed score
// gives new ids and no cache ever serves an old file under a new content.
std::string FileId(const std::string& what, const std::string& sourceHash);

struct PackFiles {
  std::string opusArchive, mp3Archive, preview;
  std::vector<std::pair<std::string, std::string>> covers;  // key, file id
};
PackFiles FilesOf(const Pack& pack);

// A sample's file name inside its archive.
std::string SampleFileName(const Part& part, const char* extension);

// The catalogue's layout: the packs in order and the rows of the catalogue screen.
struct CatalogueLayout {
  std::vector<std::string> packs;
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
};
CatalogueLayout ParseLayout(const std::string& text);

nlohmann::ordered_json CatalogueJson(const CatalogueLayout& layout, const std::vector<Pack>& packs);

}  // namespace rondix::content
