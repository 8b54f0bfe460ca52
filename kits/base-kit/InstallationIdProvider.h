#pragma once
// The installation's stable identifier: a random UUID kept as plain text in the data folder, taken over once
// from the record file of an older version when that is all there is. Main thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace QUV::Kit::BaseKit {

class InstallationIdProvider {
 public:
  // Finds or makes the id. A damaged or unreadable file counts as missing; only a failure to write the new
  // id raises (host::IoError).
  InstallationIdProvider();

  static std::filesystem::path LegacyInstallationIdFilePath();  // data folder + "/game_event_iid.dat"
  static std::filesystem::path InstallationIdFilePath();        // data folder + "/installation_id.dat"

  const std::string& GetInstallationId() const { return _installationId; }
  // This run took the id over from the legacy file.
  bool InstallationIdFromLegacy() const { return _installationIdFromLegacy; }

  // A version 4 UUID in its 36-character lower-case form.
  static std::string GenerateInstallationId();
  static bool IsUsableId(std::string_view id);
  static void SaveInstallationId(const std::string& installationId);
  // The whole text of the file, none when it is missing, empty or unreadable.
  static std::optional<std::string> InternalGetInstallationId();
  // The string the legacy record file holds, none when it is missing, unreadable or holds anything else.
  static std::optional<std::string> LegacyGetInstallationId();

 private:
  std::string _installationId;
  bool _installationIdFromLegacy = false;
};

}  // namespace QUV::Kit::BaseKit
