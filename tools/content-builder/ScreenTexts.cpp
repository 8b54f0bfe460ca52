/*
 * Builds a translated copy of a folder of screens. The text table is read into memory first, then
 * the output folder is wiped, filled with a copy of the source and its pages rewritten in place. A
 * failure throws at once, which can leave the output folder half translated.
 */
#include "tools/content-builder/ScreenTexts.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace rondix::content {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

ordered_json ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  // Parsing with exceptions off yields a discarded value on bad input, so the error below can name
  // the file.
  auto json = ordered_json::parse(in, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(file.string() + ": not JSON");
  return json;
}

}  // namespace

void TranslateScreens(const fs::path& screens, const fs::path& texts, const fs::path& out) {
  std::map<std::string, std::string> table;
  for (const auto& item : ReadJson(texts).value("items", ordered_json::array())) {
    if (!item.contains("key") || !item["key"].is_string() || !item.contains("value") || !item["value"].is_string())
      throw std::runtime_error(texts.string() + ": every item needs a key and a value");
    // A key that occurs twice keeps its last value.
    table[item["key"]] = item["value"];
  }
  std::set<std::string> used;
  // Clearing first keeps pages that have since left the source from lingering in the output.
  fs::remove_all(out);
  fs::create_directories(out);
  fs::copy(screens, out, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    ordered_json page = ReadJson(entry.path());
    // JSON files without a `views` array stay exactly as copied.
    if (!page.is_object() || !page.contains("views") || !page["views"].is_array()) continue;
    for (auto& view : page["views"]) {
      if (view.value("type", "") != "label") continue;
      const std::string id = view.value("id", "");
      auto it = table.find(id);
      if (it == table.end())
        throw std::runtime_error(texts.string() + ": no text for the label " + id + " of " + entry.path().string());
      view["typeParameters"]["text"] = it->second;
      used.insert(id);
    }
    std::ofstream write(entry.path(), std::ios::binary | std::ios::trunc);
    write << page.dump(1) << '\n';
    if (!write) throw std::runtime_error("cannot write " + entry.path().string());
  }
  // This waits until every page is done, since a key may belong to a label on the last one.
  for (const auto& [id, text] : table)
    if (!used.contains(id)) throw std::runtime_error(texts.string() + ": " + id + " names no label");
}

}  // namespace rondix::content
