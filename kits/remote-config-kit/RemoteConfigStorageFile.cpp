#include "kits/remote-config-kit/RemoteConfigStorageFile.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace QUV::Kit::RemoteConfigKit {

namespace {
constexpr size_t MaxFileBytes = size_t{4} << 20;
}

std::filesystem::path RemoteConfigStorageFile::RemoteConfigStorageDataPath() {
  return host::io::DataFolder() / "remote-config-storage-file";
}

RemoteConfigStorageFile::RemoteConfigStorageFile(std::string_view storageVersion)
    : _filePath(RemoteConfigStorageDataPath().string() + std::string(storageVersion)) {
  Load();
}

void RemoteConfigStorageFile::Load() {
  try {
    auto text = host::io::ReadFileIfExists(_filePath, MaxFileBytes);
    if (!text) return;
    host::io::Json root = host::io::ParseJson(*text);
    if (!root.is_object()) throw host::FormatError("the store is not an object");
    for (const auto& [name, entry] : root.items()) {
      const host::io::Json* value = host::io::FindMember(entry, "value");
      if (!entry.is_object() || !value || !value->is_string()) {
        host::log::Warn("[RemoteConfigKit] stored value of {} is unreadable and is dropped", name);
        continue;
      }
      RemoteConfigValue kept(host::io::GetString(entry, "key", name), value->get<std::string>(),
                             host::io::GetString(entry, "updateDate"), host::io::GetBool(entry, "local"));
      _remoteConfigValues.Put(std::move(kept));
    }
  } catch (const std::exception& e) {
    host::log::Warn("[RemoteConfigKit] {} is unreadable, starting empty: {}", _filePath.string(), e.what());
    _remoteConfigValues.Clear();
  }
}

void RemoteConfigStorageFile::Write() const {
  host::io::Json root = host::io::Json::object();
  for (const auto& v : _remoteConfigValues.All())
    root[v.key] = {{"key", v.key}, {"value", v.value}, {"updateDate", v.updateDate}, {"local", v.local}};
  // A disk that refuses the file must not end the resolution that saves: the value is kept in memory for this
  // run, and the next save writes the whole store again.
  try {
    host::io::WriteFileAtomic(_filePath, host::io::Dump(root));
  } catch (const std::exception& e) {
    host::log::Warn("[RemoteConfigKit] the store cannot be written, it is kept in memory: {}", e.what());
  }
}

std::optional<RemoteConfigValue> RemoteConfigStorageFile::GetSavedValue(std::string_view key) const {
  return _remoteConfigValues.Get(key);
}

void RemoteConfigStorageFile::SaveValue(const RemoteConfigValue& value) {
  _remoteConfigValues.Put(value);
  Write();
}

bool RemoteConfigStorageFile::DeleteValue(std::string_view key) {
  bool removed = _remoteConfigValues.Remove(key);
  Write();
  return removed;
}

}  // namespace QUV::Kit::RemoteConfigKit
