/*
 * Turns parsed packs and the layout text into the catalogue's JSON and gives each shipped file its
 * id. An id is a hash of what the file is and of its score's hash, so code that calls FilesOf with
 * the same pack gets the same ids as CatalogueJson, with nothing passed between them. Nothing here
 * keeps state beyond two constant tables.
 */
#include "tools/content-builder/Catalogue.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

namespace rondix::content {

// The keys go into the cover ids, so renaming one changes that cover's id in every pack; the order
// here is the order of the covers in the catalogue.
const std::vector<CoverSize>& CoverSizes() {
  static const std::vector<CoverSize> sizes = {
      {"small_1x", 128, 128},  {"small_2x", 256, 256},      {"small_3x", 384, 384},       {"medium_1x", 256, 256},
      {"medium_2x", 512, 512}, {"medium_3x", 768, 768},     {"big_1x", 512, 512},         {"big_2x", 1024, 1024},
      {"big_3x", 1536, 1536},  {"banner_phone", 1080, 540}, {"banner_tablet", 1536, 640},
  };
  return sizes;
}

// These ids are literals, so unlike those from FileId they stay the same when the image changes.
const std::vector<Background>& CrossPromotionBackgrounds() {
  static const std::vector<Background> backgrounds = {
      {"fdb376c2-c9e0-40f5-a625-33df5b53c64c", 1080, 540},
      {"9478e5c3-835c-4e75-bd8c-3300c3de8012", 1536, 640},
  };
  return backgrounds;
}

std::string FileId(const std::string& what, const std::string& sourceHash) {
  std::string key = what + "/" + sourceHash;
  // Two 64-bit hashes of one key fill the 128 bits; six of them are then overwritten by the
  // version and the variant.
  unsigned long long a = HashText(key), b = HashText(key, 0x84222325cbf29ce4ULL);
  // Version 8 (custom) and the RFC 4122 variant, so it reads as an ordinary UUID.
  a = (a & ~0xf000ULL) | 0x8000ULL;
  // Clears the top two bits and sets the higher, so the fourth group starts with 8, 9, a or b.
  b = (b & ~(0xcULL << 60)) | (0x8ULL << 60);
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", a >> 32, (a >> 16) & 0xffff, a & 0xffff, b >> 48,
                     b & 0xffffffffffffULL);
}

PackFiles FilesOf(const Pack& pack) {
  PackFiles f;
  f.opusArchive = FileId(pack.id + "/samples.opus.zip", pack.sourceHash);
  f.mp3Archive = FileId(pack.id + "/samples.mp3.zip", pack.sourceHash);
  f.preview = FileId(pack.id + "/preview.mp3", pack.sourceHash);
  for (auto& size : CoverSizes())
    f.covers.emplace_back(size.key, FileId(pack.id + "/cover/" + size.key, pack.sourceHash));
  return f;
}

std::string SampleFileName(const Part& part, const char* extension) {
  return fmt::format("{}_{}.{}", part.position, part.slug, extension);
}

// Blank and comment-only lines are skipped. A second "packs" line replaces the first, while rows
// add up in file order. "row new a b # x" gives row "new" with a and b; a "row" without an id
// throws like an unknown word.
CatalogueLayout ParseLayout(const std::string& text) {
  CatalogueLayout layout;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (head == "packs")
      layout.packs = rest;
    else if (head == "row" && !rest.empty())
      layout.rows.emplace_back(rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
    else
      throw std::runtime_error("catalogue layout: unknown line " + head);
  }
  return layout;
}

// The packs come out in the order of `packs`; `layout` supplies only the rows. The ordered JSON
// type keeps keys as inserted, so equal input gives equal text.
nlohmann::ordered_json CatalogueJson(const CatalogueLayout& layout, const std::vector<Pack>& packs) {
  using json = nlohmann::ordered_json;
  json root;
  // Set to an array before the loop, so that a layout without rows writes [] and not null.
  root["categories"] = json::array();
  for (auto& [id, ids] : layout.rows)
    root["categories"].push_back({{"category_id", id}, {"ordered_sample_packs", ids}});
  root["packs"] = json::array();
  for (const Pack& pack : packs) {
    PackFiles files = FilesOf(pack);
    // Seconds per beat: at 120 bpm it is 0.5, so a lesson step on beat 3 gets an input_time of
    // 1.5.
    const double beat = 60.0 / pack.bpm;
    json p;
    p["id"] = pack.id;
    p["title"] = pack.title;
    p["artist"] = pack.artist;
    p["bpm"] = pack.bpm;
    p["embedded"] = pack.embedded;
    p["preview_quv_id"] = files.preview;
    p["opus_file_quv_id"] = files.opusArchive;
    p["mp3_file_quv_id"] = files.mp3Archive;
    p["cover_files_quv_id"] = json::array();
    for (auto& [key, id] : files.covers) p["cover_files_quv_id"].push_back({{"size", key}, {"file_id", id}});
    p["samples"] = json::array();
    // A sample's group is its index in the pack, from 0 and written as a string; lesson ids below
    // count from 1.
    for (size_t g = 0; g < pack.groups.size(); ++g)
      for (const Part& part : pack.groups[g].parts)
        p["samples"].push_back({
            {"sample_id", fmt::format("{}_{}", pack.id, part.position)},
            {"sample_name", part.name},
            {"midi_id", part.position},
            {"sample_group", std::to_string(g)},
            {"sample_mp3_filepath", SampleFileName(part, "mp3")},
            {"sample_opus_filepath", SampleFileName(part, "opus")},
            {"loop_type", pack.groups[g].role == Role::Shots ? "oneshot" : "loop"},
        });
    p["lessons"] = json::array();
    for (size_t l = 0; l < pack.lessons.size(); ++l) {
      const Lesson& lesson = pack.lessons[l];
      json steps = json::array();
      for (auto& step : lesson.steps) {
        json inputs = json::array();
        for (auto& in : step.inputs) inputs.push_back({{"midi_id", in.position}, {"active_state", in.active}});
        steps.push_back({{"input_infos", inputs}, {"input_time", step.beat * beat}});
      }
      p["lessons"].push_back({{"lesson_id", fmt::format("{}_lesson_{}", pack.id, l + 1)},
                              {"sample_pack_id", pack.id},
                              {"total_time", lesson.totalBeats * beat},
                              {"steps", steps}});
    }
    root["packs"].push_back(p);
  }
  return root;
}

}  // namespace rondix::content
