#pragma once
// A language file: {"items": [{"key": ..., "value": ...}, ...]}, every key once. Any thread.
#include <string>
#include <string_view>
#include <vector>

namespace QUV::Kit::LocalizationKit {

struct LocalizationItem {
  std::string key;
  std::string value;
};

struct LocalizationData {
  std::vector<LocalizationItem> items;  // in file order

  // host::FormatError for malformed JSON, an item that is not a pair of texts, or a key that repeats.
  static LocalizationData Parse(std::string_view json);
};

}  // namespace QUV::Kit::LocalizationKit
