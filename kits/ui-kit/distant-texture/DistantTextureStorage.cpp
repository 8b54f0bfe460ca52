/*
 * Keeps downloaded pictures on disk and finds them again by address. A JSON manifest links cache
 * keys to image files; the constructor loads it into _storedTexturesPath, drops entries whose file
 * is gone and writes the result back. Lookups go through that map alone, never through the folder.
 * Failed reads and writes are logged, and callers carry on as if nothing were cached.
 */
#include "kits/ui-kit/distant-texture/DistantTextureStorage.h"

#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "host/io/RandomId.h"
#include "kits/ui-kit/distant-texture/SpriteUtils.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace QUV::Kit::UiKit::DistantTexture {
namespace fs = std::filesystem;

namespace {

// Refuses what cannot name a file inside the folder: a path ending in a slash yields an empty
// name, and "a/.." yields "..".
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

DistantTextureStorage::DistantTextureStorage(int storageVersion) : _storageVersion(storageVersion) {
  // Version 3 puts the manifest in 3/distant-texture-storage under the cache folder, and the
  // images in a further folder 3 beside it.
  std::string version = std::to_string(storageVersion);
  _storageDataPath = host::io::CacheFolder().string() + "/" + version + "/distant-texture-storage";
  _folderPath = _storageDataPath + "/" + version;
  LoadManifest();
}

std::string DistantTextureStorage::ManifestPath() const { return _storageDataPath + "/" + ManifestFilename; }

// Cuts the address at its last "&t=", so "a?x=1&t=5" and "a?x=1&t=9" share the key "a?x=1". An
// address without that mark, or one that starts with it, is its own key.
std::string DistantTextureStorage::CacheKey(const std::string& url) {
  size_t at = url.rfind("&t=");
  return at == std::string::npos || at == 0 ? url : url.substr(0, at);
}

void DistantTextureStorage::LoadManifest() {
  std::optional<TexturesPathsData> data;
  try {
    auto text = host::io::ReadFileIfExists(ManifestPath());
    // With no manifest there is nothing to check, and no file is written until a picture is
    // stored.
    if (!text) return;
    data = ParseManifest(host::io::ParseJson(*text));
  } catch (const std::exception& e) {
    host::log::Warn("[Distant Texture Manager] The manifest cannot be read, the cache counts as empty: {}", e.what());
  }
  if (data) {
    // Only files of the image folder, wherever the cache folder is now.
    for (const auto& [key, path] : data->storedTexturesPath) {
      // Keeps just the last part of the stored path: "/old/place/abc" becomes "abc" in the present
      // image folder.
      std::string name = fs::path(path).filename().string();
      if (IsPlainName(name)) _storedTexturesPath[key] = _folderPath + "/" + name;
    }
    if (data->folderVersion != _storageVersion) {
      std::error_code ec;
      fs::remove_all(fs::path(_storageDataPath) / std::to_string(data->folderVersion), ec);
    }
  }
  // The error_code form does not throw, so a path that cannot be examined counts as missing.
  std::erase_if(_storedTexturesPath, [](const auto& entry) {
    std::error_code ec;
    return !fs::is_regular_file(entry.second, ec);
  });
  try {
    SaveManifest();
  } catch (const std::exception& e) {
    host::log::Warn("[Distant Texture Manager] The manifest cannot be written: {}", e.what());
  }
}

// Gives nothing when the path table is absent or not an object. A value that is not a string costs
// only its own entry.
std::optional<DistantTextureStorage::TexturesPathsData> DistantTextureStorage::ParseManifest(
    const host::io::Json& manifest) {
  const auto* stored = host::io::FindMember(manifest, "storedTexturesPath");
  if (!stored || !stored->is_object()) return std::nullopt;
  TexturesPathsData data;
  data.folderVersion = static_cast<int>(host::io::GetInt(manifest, "folderVersion", 0));
  for (const auto& [key, path] : stored->items())
    if (path.is_string()) data.storedTexturesPath[key] = path.get<std::string>();
  return data;
}

// Lets write errors through; both callers catch them.
void DistantTextureStorage::SaveManifest() const {
  const TexturesPathsData data{_storageVersion, _storedTexturesPath};
  host::io::Json manifest = host::io::Json::object();
  manifest["folderVersion"] = data.folderVersion;
  manifest["storedTexturesPath"] = host::io::Json::object();
  for (const auto& [key, path] : data.storedTexturesPath) manifest["storedTexturesPath"][key] = path;
  host::io::WriteFileAtomic(ManifestPath(), host::io::Dump(manifest));
}

// The sprite is assigned only when the file decodes, so on false it keeps its former value.
bool DistantTextureStorage::TryGetTexture(const std::string& url, Sprite& sprite) {
  auto it = _storedTexturesPath.find(CacheKey(url));
  if (it == _storedTexturesPath.end()) return false;
  try {
    sprite = SpriteUtils::LoadSpriteFromFile(it->second);
    return true;
  } catch (const std::exception& e) {
    // Vanished or damaged: the picture is fetched again.
    host::log::Debug("[Distant Texture Manager] cached picture unusable: {}", e.what());
    return false;
  }
}

// Asks the map only, so true does not promise that the file can still be decoded.
bool DistantTextureStorage::IsTextureStoredLocally(const std::string& url) const {
  return _storedTexturesPath.contains(CacheKey(url));
}

void DistantTextureStorage::AddStoredTexture(const DownloadedTexture& downloadHandler) {
  std::string key = CacheKey(downloadHandler.url);
  if (_storedTexturesPath.contains(key)) return;
  // A random name keeps characters of the address out of the file path.
  std::string path = _folderPath + "/" + host::io::RandomUuid();
  try {
    // The image is written before the manifest names it, so an interruption between the two leaves
    // no entry that points to a missing file.
    host::io::WriteFileAtomic(path, *downloadHandler.texturebytes);
    _storedTexturesPath[key] = path;
    SaveManifest();
  } catch (const std::exception& e) {
    // A manifest that does not name the file must not keep it.
    _storedTexturesPath.erase(key);
    std::error_code ec;
    fs::remove(path, ec);
    host::log::Warn("[Distant Texture Manager] cannot store the picture of {}: {}", downloadHandler.url, e.what());
  }
}

}  // namespace QUV::Kit::UiKit::DistantTexture
