#pragma once
// A development tool: for every key, the widest text of all shipped languages, written as the resource that
// the longest-text mode loads, so layouts can be checked against the worst case. Run by hand. Main thread.
#include "host/render/TextStyle.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace QUV::Kit::LocalizationKit {

class LongestTranslationGenerator {
 public:
  static constexpr const char* DEBUG_FILE_NAME = "debug_longest";

  // How texts are set when measured: one line, as a label of this style would show them.
  host::render::TextStyle textTester;
  // The folder the file is written to: the sources of the shipped texts, since the assets are read-only.
  std::filesystem::path destination;

  // Measures every item of every language file under "i18n/" but the longest-text file itself, keeps per
  // key the widest value (the first of equal widths), writes the file and returns its content.
  nlohmann::ordered_json GenerateLongestValueFile(const std::optional<std::string>& font = std::nullopt);
  // Writes the map, indented, to destination/debug_longest.json.
  void SaveDebugDictionary(const nlohmann::ordered_json& dictionary) const;
  // The width of the text's widest line, in pixels.
  float Measure(const std::string& text) const;
};

}  // namespace QUV::Kit::LocalizationKit
