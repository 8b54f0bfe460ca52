/*
 * Saves a copy of one file in the share folder and reports the outcome as a ShareResult, with
 * expected failures logged and returned rather than thrown. ShareFile checks the MIME type and the
 * source first, then asks ShareFolder for the destination, so a refused request creates no folder.
 * The folder is held in a slot of the running host and worked out at the first request if nobody
 * set it. Names are tried in sequence, each claimed by creating the file exclusively before the
 * bytes are copied.
 */
#include "host/device/ShareSheet.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace host::device {
namespace fs = std::filesystem;

namespace {

// Empty until SetShareFolder or the first ShareFolder call fills it.
struct ShareFolderSlot {
  std::optional<fs::path> folder;
};

// Closes on every path out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// An unset or empty HOME gives /tmp, so the paths built on it stay absolute.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp");
}

// The music entry of the folder list that desktops keep for the user: XDG_MUSIC_DIR="$HOME/Music".
std::optional<fs::path> MusicFolderFromUserDirs() {
  // XDG_CONFIG_HOME counts only as an absolute path; otherwise the list is looked for in
  // ~/.config. A list that cannot be read costs a warning and the caller moves on to its next
  // choice.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path list = (config && *config == '/' ? fs::path(config) : HomeFolder() / ".config") / "user-dirs.dirs";
  std::optional<std::string> text;
  try {
    text = io::ReadFileIfExists(list, 64 * 1024);
  } catch (const std::exception& e) {
    log::Warn("Cannot read the user's folder list: {}", e.what());
  }
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  std::string line;
  constexpr std::string_view key = "XDG_MUSIC_DIR=\"";
  while (std::getline(lines, line)) {
    // The length test refuses a line that ends right after the opening quote: its last character
    // is also a quote, and the length computed below would wrap around.
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // "$HOME/" is six characters, so "$HOME/Music" leaves "Music" to append to the home folder.
    // Nothing else is expanded, and the first well-formed entry decides.
    if (value.starts_with("$HOME/") && value.size() > 6) return HomeFolder() / value.substr(6);
    if (value.starts_with("/")) return fs::path(value);
    return std::nullopt;  // "$HOME" alone means the user has no music folder
  }
  return std::nullopt;
}

bool IsMimeToken(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$&^_.+-", c) != nullptr;
  });
}

// Splits at the first slash. A second slash or a parameter, as in "audio/aac;x=1", fails because
// neither '/' nor ';' may appear in a token.
bool IsMimeType(std::string_view mime) {
  auto slash = mime.find('/');
  return slash != std::string_view::npos && IsMimeToken(mime.substr(0, slash)) && IsMimeToken(mime.substr(slash + 1));
}

// The number goes before the last extension only: for n = 2, "a.tar.gz" becomes "a.tar (2).gz".
fs::path Candidate(const fs::path& fileName, int n) {
  if (n == 1) return fileName;
  return fmt::format("{} ({}){}", fileName.stem().string(), n, fileName.extension().string());
}

constexpr int MaxCandidates = 10000;

ShareResult Failure(std::string mimeType, std::string error) {
  log::Warn("Nothing shared: {}", error);
  return ShareResult{false, {}, std::move(mimeType), std::move(error)};
}

// Copies everything; false with errno set on a failure of either side.
bool CopyBytes(int from, int to) {
  std::vector<char> buffer(size_t{64} << 10);
  for (;;) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // End of input counts as success only once fsync agrees, since some write errors, such as a
    // failing disk, surface only when the data is flushed.
    if (n == 0) return ::fsync(to) == 0;
    // write may take fewer bytes than offered, so the rest of the block is offered again from
    // where it stopped.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(to, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return false;
      done += w;
    }
  }
}

}  // namespace

fs::path DefaultShareFolder(const std::optional<fs::path>& home) {
  if (home) return fs::absolute(*home) / "shared";
  if (const char* music = std::getenv("XDG_MUSIC_DIR"); music && *music == '/') return music;
  if (auto listed = MusicFolderFromUserDirs()) return *listed;
  return HomeFolder() / "Music";
}

void SetShareFolder(const fs::path& folder) { Host::Current().Slot<ShareFolderSlot>().folder = folder; }

// The first call fixes the folder for the life of the slot unless SetShareFolder changes it. The
// default is asked for without a home folder, so a --home choice takes effect only through
// SetShareFolder.
fs::path ShareFolder() {
  auto& slot = Host::Current().Slot<ShareFolderSlot>();
  if (!slot.folder) slot.folder = DefaultShareFolder();
  return *slot.folder;
}

// Looks at the link itself, so a dangling symbolic link still counts as a taken name. The answer
// holds only for that moment; ShareFile does not rely on it and claims its name by creating the
// file.
fs::path FreeNameIn(const fs::path& folder, const fs::path& fileName) {
  for (int n = 1; n < MaxCandidates; ++n) {
    fs::path candidate = folder / Candidate(fileName, n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return folder / Candidate(fileName, MaxCandidates);
}

ShareResult ShareFile(const fs::path& file, std::string_view mimeType) {
  std::string mime(mimeType);
  if (!IsMimeType(mimeType)) return Failure(mime, fmt::format("'{}' is not a MIME type", mime.substr(0, 100)));
  Descriptor source{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (source.fd < 0) return Failure(mime, fmt::format("cannot open {}: {}", file.string(), std::strerror(errno)));
  // Checked on the open descriptor rather than the path, so the file examined is the one copied
  // even if the path is replaced meanwhile. A folder can be opened for reading and is turned away
  // here.
  struct stat info{};
  if (::fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode))
    return Failure(mime, fmt::format("{} is not a file", file.string()));

  fs::path folder = ShareFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Failure(mime, fmt::format("cannot make the folder {}: {}", folder.string(), ec.message()));

  // O_EXCL claims a name only if nothing holds it, so even a file made between two tries is never replaced.
  for (int n = 1; n <= MaxCandidates; ++n) {
    fs::path destination = folder / Candidate(file.filename(), n);
    Descriptor target{::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644)};
    if (target.fd < 0) {
      // Only a taken name is worth another try; a missing permission or a full disk would fail for
      // the next name too.
      if (errno == EEXIST) continue;
      return Failure(mime, fmt::format("cannot create {}: {}", destination.string(), std::strerror(errno)));
    }
    // Reached at most once, as both outcomes return, so the source is still at its start and needs
    // no rewinding.
    if (!CopyBytes(source.fd, target.fd)) {
      // Taken before unlink, which may overwrite errno.
      std::string reason = std::strerror(errno);
      ::unlink(destination.c_str());
      return Failure(mime, fmt::format("cannot copy to {}: {}", destination.string(), reason));
    }
    log::Info("Shared {} as {}", file.string(), destination.string());
    return ShareResult{true, destination, mime, {}};
  }
  return Failure(mime, fmt::format("no free name for {} in {}", file.filename().string(), folder.string()));
}

}  // namespace host::device
