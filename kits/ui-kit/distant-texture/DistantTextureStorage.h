#pragma once
// The disk cache of pictures fetched by address: one file per picture, named by a random id, and a manifest
// from cache key to file, rewritten whole and atomically on every change. Addresses that differ only in a
// trailing "&t=" value share an entry. Main thread only; reads and writes are synchronous.
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include "host/io/Json.h"

#include <map>
#include <optional>
#include <string>

namespace QUV::Kit::UiKit::DistantTexture {

class IDistantTextureStorage {
 public:
  virtual ~IDistantTextureStorage() = default;
  // Decodes the stored file again at every call; false when there is none or it cannot be decoded.
  virtual bool TryGetTexture(const std::string& url, Sprite& sprite) = 0;
  virtual bool IsTextureStoredLocally(const std::string& url) const = 0;
  // A failure to write is logged; the cache then simply lacks the picture.
  virtual void AddStoredTexture(const DownloadedTexture& downloadHandler) = 0;
};

class DistantTextureStorage final : public IDistantTextureStorage {
 public:
  static constexpr const char* ManifestFilename = "manifest.json";

  // Loads the manifest, drops what another storage version or a vanished file left behind.
  explicit DistantTextureStorage(int storageVersion);

  bool TryGetTexture(const std::string& url, Sprite& sprite) override;
  bool IsTextureStoredLocally(const std::string& url) const override;
  void AddStoredTexture(const DownloadedTexture& downloadHandler) override;

  // The address up to its last "&t=", which carries only a cache-busting stamp.
  static std::string CacheKey(const std::string& url);

  // The manifest as written: the storage version that wrote it, and cache key to file.
  struct TexturesPathsData {
    int folderVersion = 0;
    std::map<std::string, std::string> storedTexturesPath;
  };
  const std::string& FolderPath() const { return _folderPath; }
  std::string ManifestPath() const;

 private:
  void LoadManifest();
  // Null for a manifest without its map, which counts as an empty cache.
  static std::optional<TexturesPathsData> ParseManifest(const host::io::Json& manifest);
  void SaveManifest() const;

  std::string _storageDataPath;
  int _storageVersion;
  std::string _folderPath;
  std::map<std::string, std::string> _storedTexturesPath;  // as in TexturesPathsData
};

}  // namespace QUV::Kit::UiKit::DistantTexture
