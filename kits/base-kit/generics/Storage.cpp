/*
 * Keeps one text file under a chosen storage root and maps each root to a folder of the host. The
 * full path is put together once in the constructor, and reading and writing both go through it.
 */
#include "kits/base-kit/generics/Storage.h"

#include "host/io/Files.h"

#include <stdexcept>

namespace QUV::Kit::BaseKit::Generics {

// With the defaults, "a.txt" becomes app_storage/a.txt inside the data folder. _filePath is built
// from the other two members, so it must stay declared after them.
Storage::Storage(std::string filename, RootStoragePathEnum rootStoragePath, const std::string& foldername)
    : _filename(std::move(filename)),
      _folderPath(Utils::Extensions::GetPath(rootStoragePath) / foldername),
      _filePath(_folderPath / _filename) {}

void Storage::WriteContent(const std::string& content) { host::io::WriteFileAtomic(_filePath, content); }

std::optional<std::string> Storage::ReadStorage() { return host::io::ReadFileIfExists(_filePath); }

}  // namespace QUV::Kit::BaseKit::Generics

namespace Utils {

std::filesystem::path Extensions::GetPath(QUV::Kit::BaseKit::Generics::RootStoragePathEnum storagePath) {
  using QUV::Kit::BaseKit::Generics::RootStoragePathEnum;
  switch (storagePath) {
    // The program's own data and the user's state share the persistent folder on this platform.
    case RootStoragePathEnum::DataPath:
    case RootStoragePathEnum::Persistent:
      return host::io::DataFolder();
    case RootStoragePathEnum::StreamingAsset:
      return host::io::AssetsFolder();
    case RootStoragePathEnum::Cache:
      return host::io::CacheFolder();
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  throw std::out_of_range("storagePath");
}

}  // namespace Utils
