/*
 * Reads zip archives through libzip, from a file or from bytes in memory, and unpacks them below a
 * folder. Opening builds a list of entries in archive order, so a position in that list is also
 * libzip's index, which Read and ExtractAll both depend on. Both get their data through ReadEntry,
 * which counts the bytes that really come out and does not rely on declared sizes. ExtractAll
 * checks the whole list before it touches the disk, then works under a rollback object that
 * removes what was made unless the last step is reached.
 */
#include "host/io/Zip.h"

#include "host/core/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>

namespace host::io {
namespace fs = std::filesystem;

struct ZipArchive::Impl {
  std::string bytes;  // the buffer an in-memory archive reads from; must outlive `archive`
  zip_t* archive = nullptr;
  // The body runs before the members are destroyed, so `bytes` still exists while libzip lets go
  // of it. Discarding closes the archive without trying to write anything back.
  ~Impl() {
    if (archive) zip_discard(archive);
  }
};

namespace {

std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to `error`, so it is copied into a string before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

[[noreturn]] void RaiseOpenError(int code, const std::string& what) {
  std::string message = fmt::format("Cannot open the zip archive {}: {}", what, ErrorText(code));
  // Trouble reaching the file or getting memory becomes IoError; other codes, such as
  // ZIP_ER_NOZIP, are put down to the archive's content and become FormatError.
  if (code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_MEMORY)
    throw IoError(message);
  throw FormatError(message);
}

// Closes the entry when ReadEntry is left, also when the sink throws halfway.
struct ZipFile {
  zip_file_t* file = nullptr;
  ~ZipFile() {
    if (file) zip_fclose(file);
  }
};

// Streams one entry to `sink` in chunks; returns the bytes read. FormatError on damage or when over `maxBytes`.
template <class Sink>
uint64_t ReadEntry(zip_t* archive, zip_uint64_t index, const std::string& name, uint64_t maxBytes, Sink&& sink) {
  ZipFile entry{zip_fopen_index(archive, index, 0)};
  if (!entry.file) throw FormatError(fmt::format("Cannot read {} in the zip archive: {}", name, zip_strerror(archive)));
  char buffer[64 * 1024];
  uint64_t total = 0;
  for (;;) {
    // Reading goes on until libzip returns 0, because it compares the checksum only when the end
    // of the entry is reached; a mismatch shows up here as a negative count.
    zip_int64_t n = zip_fread(entry.file, buffer, sizeof buffer);
    if (n < 0)
      throw FormatError(fmt::format("{} in the zip archive is damaged: {}", name, zip_file_strerror(entry.file)));
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    // Tested before the chunk is handed on, so the sink never receives bytes past the limit. With
    // 100 allowed, exactly 100 passes and 101 throws.
    if (total > maxBytes) throw FormatError(fmt::format("{} in the zip archive unpacks to more than allowed", name));
    sink(buffer, static_cast<size_t>(n));
  }
  return total;
}

// Undoes a failed extraction: files written, then folders made, newest first.
struct Written {
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  bool committed = false;
  // Runs during unwinding, so errors go into `ec` and are ignored instead of thrown. Reverse order
  // takes inner folders before the ones that hold them.
  ~Written() {
    if (committed) return;
    std::error_code ec;
    for (auto it = files.rbegin(); it != files.rend(); ++it) fs::remove(*it, ec);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) fs::remove_all(*it, ec);
  }
};

// Makes `relative` below `root`, refusing to pass through a symbolic link already on disk.
void MakeFolders(const fs::path& root, const fs::path& relative, Written& written) {
  // The root itself is not tested for being a link; only the parts added below it are. An empty
  // `relative`, as for a file at the top level, makes nothing.
  fs::path current = root;
  for (const auto& part : relative) {
    current /= part;
    std::error_code ec;
    // symlink_status looks at the link itself. A plain status call would follow it and report the
    // folder it points to, and the test below would never fire.
    auto status = fs::symlink_status(current, ec);
    if (fs::is_symlink(status))
      throw FormatError(fmt::format("Refusing to unpack through the symbolic link {}", current.string()));
    // A folder entry such as "a/b/" ends in an empty part when iterated; that last step names the
    // folder just made and passes here.
    if (fs::is_directory(status)) continue;
    if (fs::exists(status)) throw IoError(fmt::format("Cannot unpack: {} is not a folder", current.string()));
    if (!fs::create_directory(current, ec) && ec)
      throw IoError(fmt::format("Cannot make the folder {}: {}", current.string(), ec.message()));
    // Only folders made here are recorded, so a rollback leaves those that were already there.
    written.folders.push_back(current);
  }
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  std::string_view rest = name;
  if (rest.back() == '/') rest.remove_suffix(1);  // a folder entry
  size_t start = 0;
  // `<=` lets the loop see an empty last part. "a/b" gives "a" and "b", then start is 4, past the
  // size of 3, and the loop ends; "a//" loses one slash, leaves an empty part after "a/" and is
  // refused.
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view part = rest.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Throws on the first entry without readable details, so a constructed archive has one item in
// `_entries` for each libzip index.
ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
  zip_int64_t count = zip_get_num_entries(_impl->archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(_impl->archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      throw FormatError(fmt::format("Entry {} of the zip archive is damaged", i));
    ZipEntry entry;
    entry.name = stat.name;
    // A size the archive does not state is listed as 0, so the early limit checks let it through
    // and the count in ReadEntry decides.
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(_impl->archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX)
      entry.isSymlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    _entries.push_back(std::move(entry));
  }
}

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;

ZipArchive ZipArchive::Open(const fs::path& path) {
  // An empty file would open as an empty archive; a download that came back empty is no archive.
  std::error_code ec;
  // With `ec` given, a missing path does not throw here; it falls through to zip_open, whose error
  // code then picks the exception.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0)
    throw FormatError(fmt::format("{} is empty, not a zip archive", path.string()));
  int code = 0;
  auto impl = std::make_unique<Impl>();
  impl->archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!impl->archive) RaiseOpenError(code, path.string());
  return ZipArchive(std::move(impl));
}

ZipArchive ZipArchive::FromBytes(std::string bytes) {
  if (bytes.empty()) throw FormatError("An empty buffer is not a zip archive");
  auto impl = std::make_unique<Impl>();
  // Moved to its final place before libzip sees the pointer. A short string keeps its characters
  // inside the object, so moving it later would leave the source pointing at the old spot.
  impl->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    throw IoError("Cannot read a zip archive from memory");
  }
  impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!impl->archive) {
    // libzip takes over the source only when the open succeeds; after a failure it is still ours
    // to free.
    zip_source_free(source);
    int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    RaiseOpenError(code, "in memory");
  }
  zip_error_fini(&error);
  return ZipArchive(std::move(impl));
}

std::string ZipArchive::Read(std::string_view name, uint64_t maxBytes) const {
  std::string key(name);
  zip_int64_t index = zip_name_locate(_impl->archive, key.c_str(), 0);
  if (index < 0) throw FormatError(fmt::format("The zip archive has no entry {}", key));
  const ZipEntry& entry = _entries[static_cast<size_t>(index)];
  // Checked before the reserve below, so that a huge declared size cannot ask for that much
  // memory.
  if (entry.size > maxBytes)
    throw FormatError(fmt::format("{} in the zip archive unpacks to {} bytes, more than allowed", key, entry.size));
  std::string data;
  data.reserve(static_cast<size_t>(entry.size));
  ReadEntry(_impl->archive, static_cast<zip_uint64_t>(index), key, maxBytes,
            [&](const char* bytes, size_t n) { data.append(bytes, n); });
  return data;
}

void ZipArchive::ExtractAll(const fs::path& folder, const ZipLimits& limits) const {
  if (_entries.size() > limits.maxEntries)
    throw FormatError(
        fmt::format("The zip archive has {} entries, more than the {} allowed", _entries.size(), limits.maxEntries));
  uint64_t declared = 0;
  for (const auto& entry : _entries) {
    if (!IsSafeEntryName(entry.name))
      throw FormatError(fmt::format("The zip archive holds the unsafe path \"{}\"", entry.name));
    if (entry.isSymlink) throw FormatError(fmt::format("The zip archive holds the symbolic link \"{}\"", entry.name));
    // Written as a subtraction because `declared + entry.size` could wrap around. `declared` never
    // exceeds the maximum, so the difference cannot go below zero.
    if (entry.size > limits.maxTotalBytes - declared)
      throw FormatError(fmt::format("The zip archive unpacks to more than the {} bytes allowed", limits.maxTotalBytes));
    declared += entry.size;
  }

  // Created after the checks on the list; from here on an exception undoes what has been recorded.
  Written written;
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) throw IoError(fmt::format("Cannot make the folder {}: {}", folder.string(), ec.message()));
    written.folders.push_back(folder);
  }
  uint64_t total = 0;
  for (size_t i = 0; i < _entries.size(); ++i) {
    const ZipEntry& entry = _entries[i];
    fs::path relative = fs::path(entry.name).lexically_normal();
    if (entry.isDirectory) {
      MakeFolders(folder, relative, written);
      continue;
    }
    MakeFolders(folder, relative.parent_path(), written);
    fs::path target = folder / relative;
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link, which MakeFolders
    // has not looked at, since it gets only the parent path. O_TRUNC empties an existing file.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError(fmt::format("Cannot create {}: {}", target.string(), std::strerror(errno)));
    // Recorded as soon as it is open, so a half-written file is removed too.
    written.files.push_back(target);
    try {
      // Each entry may use only what the earlier ones left: with a limit of 100 and 70 already
      // unpacked, 30 remain.
      total += ReadEntry(_impl->archive, i, entry.name, limits.maxTotalBytes - total, [&](const char* bytes, size_t n) {
        while (n > 0) {
          // write may take fewer bytes than asked, so the loop advances by what was taken; an
          // interrupted call is simply repeated.
          ssize_t w = ::write(fd, bytes, n);
          if (w < 0 && errno == EINTR) continue;
          if (w < 0) throw IoError(fmt::format("Cannot write {}: {}", target.string(), std::strerror(errno)));
          bytes += w;
          n -= static_cast<size_t>(w);
        }
      });
    } catch (...) {
      ::close(fd);
      throw;
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) throw IoError(fmt::format("Cannot write {}: {}", target.string(), std::strerror(errno)));
  }
  written.committed = true;
}

}  // namespace host::io
