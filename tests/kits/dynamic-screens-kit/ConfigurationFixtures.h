#pragma once
// Archives made from the configuration folders the tests keep.
#include "tests/support/TestSupport.h"
#include "tests/support/ZipBuilder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rondix::test {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below `folder`, with its path relative to it.
inline ZipBuilder ArchiveOf(const std::filesystem::path& folder) {
  ZipBuilder zip;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) zip.Add(entry.path().lexically_relative(folder).generic_string(), ReadText(entry));
  }
  return zip;
}

inline std::filesystem::path FullConfigurationFolder() {
  return SourceDir() / "tests/kits/dynamic-screens-kit/fixtures/full";
}

}  // namespace rondix::test
