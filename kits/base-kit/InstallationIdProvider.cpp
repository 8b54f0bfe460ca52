#include "kits/base-kit/InstallationIdProvider.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <cstdint>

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
  if (auto legacy = LegacyGetInstallationId(); legacy && !legacy->empty()) {
    _installationId = *legacy;
    _installationIdFromLegacy = true;
  } else {
    _installationId = GenerateInstallationId();
  }
  SaveInstallationId(_installationId);
}

std::string InstallationIdProvider::GenerateInstallationId() {
  if (sodium_init() < 0) throw host::InvalidOperation("The random source cannot be started");
  std::array<uint8_t, 16> b{};
  randombytes_buf(b.data(), b.size());
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
  return fmt::format(
      "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", b[0],
      b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

void InstallationIdProvider::SaveInstallationId(const std::string& installationId) {
  host::io::WriteFileAtomic(InstallationIdFilePath(), installationId);
}

std::optional<std::string> InstallationIdProvider::InternalGetInstallationId() {
  try {
    auto text = host::io::ReadFileIfExists(InstallationIdFilePath(), MaxFileBytes);
    if (text && !text->empty()) return text;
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
