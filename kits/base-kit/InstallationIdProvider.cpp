#include "kits/base-kit/InstallationIdProvider.h"

#include <algorithm>

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"
#include "host/io/RandomId.h"

namespace QUV::Kit::BaseKit {
namespace {

// Both files are tiny; anything larger is not ours.
constexpr size_t MaxFileBytes = 64 << 10;

std::filesystem::path InData(std::string_view name) {
  // The data folder followed directly by the name, as the older versions built the path.
  return std::filesystem::path(host::io::DataFolder().string() + std::string(name));
}

}  // namespace

std::filesystem::path InstallationIdProvider::LegacyInstallationIdFilePath() { return InData("/game_event_iid.dat"); }

std::filesystem::path InstallationIdProvider::InstallationIdFilePath() { return InData("/installation_id.dat"); }

InstallationIdProvider::InstallationIdProvider() {
  if (auto stored = InternalGetInstallationId()) {
    _installationId = *stored;
    return;
  }
  if (auto legacy = LegacyGetInstallationId(); legacy && IsUsableId(*legacy)) {
    _installationId = *legacy;
    _installationIdFromLegacy = true;
  } else {
    _installationId = GenerateInstallationId();
  }
  _savePending = true;
  TrySave(true);
}

const std::string& InstallationIdProvider::GetInstallationId() const {
  if (_savePending) TrySave(false);
  return _installationId;
}

// A disk that refuses the file must not stop the start: the id lives on in memory, and until the file holds
// it the next start would make another, so every read tries again. Only the first failure is logged.
bool InstallationIdProvider::TrySave(bool warn) const {
  try {
    SaveInstallationId(_installationId);
    _savePending = false;
    return true;
  } catch (const std::exception& e) {
    if (warn) host::log::Warn("The installation id cannot be written yet, it is kept in memory: {}", e.what());
    return false;
  }
}

std::string InstallationIdProvider::GenerateInstallationId() { return host::io::RandomUuid(); }

// The id travels in headers and event bodies: printable ASCII only, and of a sensible length.
bool InstallationIdProvider::IsUsableId(std::string_view id) {
  return !id.empty() && id.size() <= 128 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

void InstallationIdProvider::SaveInstallationId(const std::string& installationId) {
  host::io::WriteFileAtomic(InstallationIdFilePath(), installationId);
}

std::optional<std::string> InstallationIdProvider::InternalGetInstallationId() {
  try {
    auto text = host::io::ReadFileIfExists(InstallationIdFilePath(), MaxFileBytes);
    if (!text) return std::nullopt;
    // A file written by hand may end in a line break, which no header could carry.
    const auto first = text->find_first_not_of(" \t\r\n"), last = text->find_last_not_of(" \t\r\n");
    std::string id = first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
    if (IsUsableId(id)) {
      // Tidying the file is a courtesy; a refused write must not cost the id it holds.
      if (id != *text) {
        try {
          SaveInstallationId(id);
        } catch (const std::exception& e) {
          host::log::Warn("The installation id file cannot be tidied: {}", e.what());
        }
      }
      return id;
    }
    if (!text->empty()) host::log::Warn("The installation id file is damaged, a new id is made");
  } catch (const std::exception& e) {
    host::log::Warn("The installation id file cannot be read, a new id is made: {}", e.what());
  }
  return std::nullopt;
}

std::optional<std::string> InstallationIdProvider::LegacyGetInstallationId() {
  try {
    auto bytes = host::io::ReadFileIfExists(LegacyInstallationIdFilePath(), MaxFileBytes);
    if (!bytes) return std::nullopt;
    auto root = host::io::nrbf::Read(*bytes);
    if (const std::string* id = root ? root->AsString() : nullptr) return *id;
  } catch (const std::exception& e) {
    host::log::Warn("The legacy installation id file cannot be read: {}", e.what());
  }
  return std::nullopt;
}

}  // namespace QUV::Kit::BaseKit
