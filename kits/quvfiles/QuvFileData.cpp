/*
 * Decides from its characters alone whether a file id can be used, without looking at the disk.
 */
#include "kits/quvfiles/QuvFileData.h"

#include <algorithm>

namespace Quv::Kit::QuvFiles {

bool IsValidFileId(std::string_view fileId) {
  if (fileId.empty() || fileId == "." || fileId == "..") return false;
  // Slashes would add path segments, while '?' and '#' would end the URL's path early.
  return std::none_of(fileId.begin(), fileId.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == '?' || c == '#';
  });
}

}  // namespace Quv::Kit::QuvFiles
