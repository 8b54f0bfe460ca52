/*
 * Finds the program's folders and does its file access with POSIX calls, turning failures into
 * IoError or FormatError. The folders sit in a slot of the running host, filled by SetFolders or,
 * on first use, with the defaults. Both read functions share ReadDescriptor and differ only in how
 * they treat a missing file. WriteFileAtomic fills a temporary file, flushes it and renames it
 * over the target.
 */
#include "host/io/Files.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host::io {
namespace fs = std::filesystem;

namespace {

struct FolderSlot {
  std::optional<Folders> folders;
};

// Only an absolute value is taken, so XDG_CACHE_HOME=cache counts as unset. A HOME that is missing
// or empty then gives /tmp/.cache.
fs::path EnvFolder(const char* variable, const char* fallbackBelowHome) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / fallbackBelowHome;
}

// The kernel's link names the running binary whatever the PATH; when it cannot be read, the
// working folder stands in.
fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

std::string Describe(const char* what, const fs::path& path, int error) {
  return fmt::format("{} {}: {}", what, path.string(), std::strerror(error));
}

// Closes on every path out, so a failed write never leaks a descriptor.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // Gives up ownership: the destructor then finds -1 and closes nothing.
  int Release() { return std::exchange(fd, -1); }
};

// The size from fstat is only a first guess for the buffer; reading goes on until read gives 0.
// With size 0 and maxBytes 10000 the buffer grows from 4096 to 8192 to 10001. The one extra byte
// tells a file of exactly 10000 bytes, which is returned, from a longer one, which raises
// FormatError.
std::string ReadDescriptor(int fd, const fs::path& path, size_t maxBytes) {
  struct stat info{};
  if (::fstat(fd, &info) != 0) throw IoError(Describe("Cannot stat", path, errno));
  // Opening a folder read-only succeeds, so it has to be caught here.
  if (S_ISDIR(info.st_mode)) throw IoError(fmt::format("Cannot read {}: it is a folder", path.string()));
  if (info.st_size > 0 && static_cast<uint64_t>(info.st_size) > maxBytes)
    throw FormatError(
        fmt::format("{} holds {} bytes, more than the {} allowed", path.string(), info.st_size, maxBytes));
  std::string data;
  data.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) : 4096);
  size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      // The file grew while being read, or its size was not known.
      if (data.size() > maxBytes) break;
      data.resize(std::min(data.size() * 2, maxBytes + 1));
    }
    ssize_t n = ::read(fd, data.data() + used, data.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(Describe("Cannot read", path, errno));
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (used > maxBytes)
    throw FormatError(fmt::format("{} holds more than the {} bytes allowed", path.string(), maxBytes));
  data.resize(used);
  return data;
}

// One write may take only part of the bytes, or be interrupted before taking any, so the loop goes
// on from where the last one stopped.
void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(Describe("Cannot write", path, errno));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

Folders DefaultFolders(const std::optional<fs::path>& home) {
  Folders folders;
  if (home) {
    fs::path root = fs::absolute(*home);
    folders.data = root / "data";
    folders.cache = root / "cache";
  } else {
    folders.data = EnvFolder("XDG_DATA_HOME", ".local/share") / "rondix";
    folders.cache = EnvFolder("XDG_CACHE_HOME", ".cache") / "rondix";
    folders.secretStore = true;
  }
  // An executable in /opt/app/bin gives /opt/app/share/rondix.
  folders.assets = (ExecutableFolder() / ".." / "share" / "rondix").lexically_normal();
  return folders;
}

void SetFolders(const Folders& folders) { Host::Current().Slot<FolderSlot>().folders = folders; }

const Folders& CurrentFolders() {
  auto& slot = Host::Current().Slot<FolderSlot>();
  if (!slot.folders) slot.folders = DefaultFolders();
  return *slot.folders;
}

std::string ReadFile(const fs::path& path, size_t maxBytes) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) throw IoError(Describe("Cannot open", path, errno));
  return ReadDescriptor(file.fd, path, maxBytes);
}

std::optional<std::string> ReadFileIfExists(const fs::path& path, size_t maxBytes) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    // Only a missing file counts as nothing; a file that may not be opened still raises.
    if (errno == ENOENT) return std::nullopt;
    throw IoError(Describe("Cannot open", path, errno));
  }
  return ReadDescriptor(file.fd, path, maxBytes);
}

void WriteFileAtomic(const fs::path& path, std::string_view bytes, unsigned mode) {
  // Together with the process id this gives each call its own temporary name, across threads and
  // processes.
  static std::atomic<uint64_t> counter{0};
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw IoError(fmt::format("Cannot make the folder {}: {}", folder.string(), ec.message()));

  // The temporary sits beside the target so that the rename stays within one file system.
  fs::path temporary = path;
  temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));
  Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         static_cast<mode_t>(mode))};  // the umask may only narrow it
  if (file.fd < 0) throw IoError(Describe("Cannot create", temporary, errno));
  try {
    WriteAll(file.fd, bytes, temporary);
    // Flushed before the rename, or a power cut could leave the target's name on content that
    // never reached the disk.
    if (::fsync(file.fd) != 0) throw IoError(Describe("Cannot flush", temporary, errno));
    // Release comes first, so that the handler below finds -1 and cannot close the same number
    // twice, when another thread may already have been given it.
    if (::close(file.Release()) != 0) throw IoError(Describe("Cannot close", temporary, errno));
    if (::rename(temporary.c_str(), path.c_str()) != 0) throw IoError(Describe("Cannot replace", path, errno));
  } catch (...) {
    if (file.fd >= 0) ::close(file.Release());
    ::unlink(temporary.c_str());
    throw;
  }
  // The rename itself is durable only once the folder is flushed.
  Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

void RemoveFile(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoError(Describe("Cannot remove", path, errno));
}

}  // namespace host::io
