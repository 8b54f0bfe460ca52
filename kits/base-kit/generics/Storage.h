#pragma once
// The local storage roots and a store of one text file. Nothing in the application keeps its state through
// Storage today; the kits that need a file have their own formats.
#include <filesystem>
#include <optional>
#include <string>

namespace QUV::Kit::BaseKit::Generics {

enum class RootStoragePathEnum { DataPath = 0, Persistent = 1, StreamingAsset = 2, Cache = 3 };

class IStorage {
 public:
  virtual ~IStorage() = default;
  virtual void WriteContent(const std::string& content) = 0;
  // The file's whole text, or none when it does not exist.
  virtual std::optional<std::string> ReadStorage() = 0;
};

class Storage final : public IStorage {
 public:
  static constexpr const char* DefaultStorageFolder = "app_storage";
  static constexpr RootStoragePathEnum DefaultStorageRootFolder = RootStoragePathEnum::Persistent;

  Storage(std::string filename, RootStoragePathEnum rootStoragePath = DefaultStorageRootFolder,
          const std::string& foldername = DefaultStorageFolder);

  // Replaces the whole file (a kill leaves the old text or the new), making the folder when missing.
  void WriteContent(const std::string& content) override;
  std::optional<std::string> ReadStorage() override;

 private:
  std::string _filename;
  std::filesystem::path _folderPath;
  std::filesystem::path _filePath;
};

}  // namespace QUV::Kit::BaseKit::Generics

namespace Utils {
struct Extensions {
  // DataPath: the application's own data; Persistent: the user's state; StreamingAsset: what ships read-only;
  // Cache: what may be thrown away. Any other value raises std::out_of_range naming "storagePath".
  static std::filesystem::path GetPath(QUV::Kit::BaseKit::Generics::RootStoragePathEnum storagePath);
};
}  // namespace Utils
