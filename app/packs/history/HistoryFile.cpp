/*
 * Stores one history record per file. Reading treats every exception as a logged absence, here for
 * the bytes and in ReadHistoryFile for the value, while writing raises and leaves it to
 * KeepHistoryIfPossible to absorb a disk failure.
 */
#include "app/packs/history/HistoryFile.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

namespace TreskScripts::Sample {

// History files are a few hundred bytes; anything far larger is not one of ours.
constexpr size_t MaxHistoryBytes = size_t{1} << 20;

std::optional<host::io::nrbf::ValuePtr> ReadHistoryRoot(const std::filesystem::path& file) {
  try {
    auto bytes = host::io::ReadFileIfExists(file, MaxHistoryBytes);
    // A file that does not exist is no damage, so this path returns without logging.
    if (!bytes) return std::nullopt;
    return host::io::nrbf::Read(*bytes);
  } catch (const std::exception& e) {
    LogUnreadableHistory(file, e);
    return std::nullopt;
  }
}

void LogUnreadableHistory(const std::filesystem::path& file, const std::exception& error) {
  host::log::Warn("Pack history: {} cannot be read ({}); it counts as missing", file.filename().string(), error.what());
}

void WriteHistoryFile(const std::filesystem::path& file, const host::io::nrbf::ValuePtr& root) {
  host::io::WriteFileAtomic(file, host::io::nrbf::Write(root));
}

void KeepHistoryIfPossible(std::string_view what, const std::function<void()>& write) {
  try {
    // Only IoError is absorbed below; any other exception from `write` still reaches the caller.
    write();
  } catch (const host::IoError& e) {
    host::log::Warn("[SampleManager] The {} is not kept: {}", what, e.what());
  }
}

}  // namespace TreskScripts::Sample
