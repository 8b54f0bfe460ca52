#pragma once
// Reading zip archives from outside (sample packs, lesson bundles), refusing anything that would write outside the
// target folder or unpack without bound. Any thread; one archive object per thread at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::io {

struct ZipEntry {
  std::string name;   // as stored, '/' separated
  uint64_t size = 0;  // unpacked
  uint64_t compressedSize = 0;
  bool isDirectory = false;
  bool isSymlink = false;
};

struct ZipLimits {
  uint64_t maxTotalBytes = uint64_t{1} << 30;  // unpacked, over all entries
  uint64_t maxEntries = 10000;
};

class ZipArchive {
 public:
  // FormatError for garbage or truncated archives; IoError when the file cannot be read.
  static ZipArchive Open(const std::filesystem::path& path);
  static ZipArchive FromBytes(std::string bytes);
  ~ZipArchive();
  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;

  const std::vector<ZipEntry>& Entries() const { return _entries; }

  // One entry's bytes; FormatError when it is missing, damaged or over maxBytes.
  std::string Read(std::string_view name, uint64_t maxBytes = uint64_t{256} << 20) const;

  // Every entry below `folder` (made when missing), keeping its path. The whole archive is checked first: an
  // absolute path, a ".." component, a backslash, a symbolic link, or a total size or entry count over the limits
  // gives FormatError with nothing written. A damaged entry found while unpacking gives FormatError and removes
  // what this call wrote. Files of the same name already in the folder are replaced.
  void ExtractAll(const std::filesystem::path& folder, const ZipLimits& limits = {}) const;

 private:
  struct Impl;
  explicit ZipArchive(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
  std::vector<ZipEntry> _entries;
};

// Whether a stored name is a safe relative path: no root, drive, backslash, empty, "." or ".." component.
bool IsSafeEntryName(std::string_view name);

}  // namespace host::io
