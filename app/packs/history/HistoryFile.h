#pragma once
// What the three pack history files share: one record each, read back as missing when it is damaged, so that
// no history file can stop a start.
#include "host/io/Nrbf.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace TreskScripts::Sample {

// The stored root; none when there is no file or it cannot be read, the reason logged.
std::optional<host::io::nrbf::ValuePtr> ReadHistoryRoot(const std::filesystem::path& file);
void LogUnreadableHistory(const std::filesystem::path& file, const std::exception& error);

// The stored value; none as above, or when `read` (root to value) raises.
template <class T, class Read>
std::optional<T> ReadHistoryFile(const std::filesystem::path& file, Read read) {
  auto root = ReadHistoryRoot(file);
  if (!root) return std::nullopt;
  try {
    return read(*root);
  } catch (const std::exception& e) {
    LogUnreadableHistory(file, e);
    return std::nullopt;
  }
}

// Replaces the file whole with one record; raises IoError when it cannot.
void WriteHistoryFile(const std::filesystem::path& file, const host::io::nrbf::ValuePtr& root);

// Runs a write of the history for a pack change. A disk that refuses it (full, failing) is logged: the
// history may no more stop a pack from playing than it may stop a start.
void KeepHistoryIfPossible(std::string_view what, const std::function<void()>& write);

}  // namespace TreskScripts::Sample
