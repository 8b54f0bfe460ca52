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
  // Finds or makes the id; never fails. A damaged or unreadable file counts as missing. A new id that cannot
  // be written is kept in memory, and each later read of the id tries the write again until it holds.
  InstallationIdProvider();

  static std::filesystem::path LegacyInstallationIdFilePath();  // data folder + "/game_event_iid.dat"
  static std::filesystem::path InstallationIdFilePath();        // data folder + "/installation_id.dat"

  const std::string& GetInstallationId() const;
  // This run took the id over from the legacy file.
  bool InstallationIdFromLegacy() const { return _installationIdFromLegacy; }

  // A version 4 UUID in its 36-character lower-case form.
  static std::string GenerateInstallationId();
  static bool IsUsableId(std::string_view id);
  // Raises host::IoError when the file cannot be replaced.
  static void SaveInstallationId(const std::string& installationId);
  // The whole text of the file, none when it is missing, empty or unreadable.
  static std::optional<std::string> InternalGetInstallationId();
  // The string the legacy record file holds, none when it is missing, unreadable or holds anything else.
  static std::optional<std::string> LegacyGetInstallationId();

 private:
  std::string _installationId;
  bool _installationIdFromLegacy = false;
  // The file does not hold the id yet; reads retry the write. Mutable: the retry is not a change of value.
  mutable bool _savePending = false;

  bool TrySave(bool warn) const;
};

}  // namespace QUV::Kit::BaseKit
