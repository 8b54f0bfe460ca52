#pragma once
// Sharing one file from a desktop: there is no system sheet to hand it to, so the sheet saves a copy in the
// user's music folder, never over another file, and says where the copy went so the caller can tell the user
// and offer to show the folder. Main thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host::device {

struct ShareResult {
  bool shared = false;
  std::filesystem::path destination;  // the copy, when shared
  std::string mimeType;
  std::string error;  // why nothing was shared, for the log and the user
};

// DIR/shared under `--home DIR`; otherwise $XDG_MUSIC_DIR, the music folder of the user's folder list
// (user-dirs.dirs), and ~/Music, in that order.
std::filesystem::path DefaultShareFolder(const std::optional<std::filesystem::path>& home = std::nullopt);

// Kept in a slot of the running host; without a call, DefaultShareFolder() is used.
void SetShareFolder(const std::filesystem::path& folder);
std::filesystem::path ShareFolder();

// "report.aac" when that name is free in the folder, else "report (2).aac", "report (3).aac", ...
std::filesystem::path FreeNameIn(const std::filesystem::path& folder, const std::filesystem::path& fileName);

// Copies a regular file into the share folder (made when missing) under a free name. The name is claimed
// before a byte is written, so a file that appears meanwhile is never replaced; a copy that fails part way is
// removed. The MIME type ("audio/aac") must be of the form type/subtype.
ShareResult ShareFile(const std::filesystem::path& file, std::string_view mimeType);

}  // namespace host::device
