#pragma once
// The content folder: files/<fileId> served by id, remote-config.json (key to value), abtests.json (test
// key to a variation, or to weighted variations chosen by installation id), dynamic-configuration.zip (the
// screen configuration) and dynamic-configuration.<language>.zip (the same screens in that language). Nothing
// else in it is served.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rondix::services {

class Content {
 public:
  // Reads both JSON files; a missing one is empty, a malformed or oversized one raises FormatError. A
  // `screens` folder, when given, is zipped and served as the screen configuration instead of the root's.
  explicit Content(const std::filesystem::path& root, const std::filesystem::path& screens = {});

  // Any thread: the object is not changed after construction.
  std::optional<std::string> RemoteValue(const std::string& key) const;
  std::optional<std::string> Variation(const std::string& test, const std::string& installationId) const;
  // The regular file of a well-formed id; never a path outside files/.
  std::optional<std::filesystem::path> File(std::string_view fileId) const;

  // The screen configuration archive, read at construction; none when the folder has none.
  const std::optional<std::string>& DynamicConfiguration() const { return _dynamicConfiguration; }
  // The archive for a device whose locale is `locale` ("de-DE", "de_AT", "de"): its language's when the folder
  // has one, else the default.
  const std::optional<std::string>& DynamicConfiguration(std::string_view locale) const;

  // A file id is one plain path segment: no separator, no "." or "..", no escape, query or control character.
  static bool IsFileId(std::string_view id);

 private:
  using Weighted = std::vector<std::pair<std::string, unsigned>>;
  std::filesystem::path _files;
  std::map<std::string, std::string> _remote;
  std::map<std::string, Weighted> _tests;
  std::optional<std::string> _dynamicConfiguration;
  std::map<std::string, std::optional<std::string>, std::less<>> _localizedConfiguration;
};

}  // namespace rondix::services
