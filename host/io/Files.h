#pragma once
// The program's folders and the two ways it touches files: bounded whole reads and atomic replacement.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host::io {

// Where state, regenerable downloads and shipped read-only content live.
struct Folders {
  std::filesystem::path data;    // persistent state of the user
  std::filesystem::path cache;   // may be emptied by the system at any time
  std::filesystem::path assets;  // shipped with the program, never written
  // Keys of secrets at rest may live in the desktop's secret store. Only the default XDG folders use it: a
  // `--home` folder is a sandbox of its own, whose keys stay in files beside its data.
  bool secretStore = false;
};

// `--home DIR` gives DIR/data and DIR/cache; without it the XDG folders ($XDG_DATA_HOME/rondix, falling back to
// ~/.local/share/rondix, and $XDG_CACHE_HOME/rondix, falling back to ~/.cache/rondix). Assets sit in
// share/rondix beside the folder of the executable.
Folders DefaultFolders(const std::optional<std::filesystem::path>& home = std::nullopt);

// Main thread, once at start and before anything reads them; kept in a slot of the running host.
// Without a call, DefaultFolders() is used.
void SetFolders(const Folders& folders);
const Folders& CurrentFolders();
inline const std::filesystem::path& DataFolder() { return CurrentFolders().data; }
inline const std::filesystem::path& CacheFolder() { return CurrentFolders().cache; }
inline const std::filesystem::path& AssetsFolder() { return CurrentFolders().assets; }

constexpr size_t DefaultReadLimit = size_t{64} << 20;

// The whole file. IoError when it is missing or unreadable, FormatError when it is larger than maxBytes.
// Any thread.
std::string ReadFile(const std::filesystem::path& path, size_t maxBytes = DefaultReadLimit);
// As ReadFile, but a file that does not exist gives nothing.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path, size_t maxBytes = DefaultReadLimit);

// Replaces the file's content as one step: a kill or a full disk at any moment leaves either the old content or
// the new. Missing parent folders are made. On failure raises IoError and the old file is untouched. Any thread,
// but one writer per path at a time. `mode` is the new file's permission bits (0600 for secrets).
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);

// Removes a file if it exists; IoError when it exists and cannot be removed.
void RemoveFile(const std::filesystem::path& path);

}  // namespace host::io
