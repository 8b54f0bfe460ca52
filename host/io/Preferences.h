#pragma once
// Small local settings: flags, counters and version markers, kept across launches in one JSON file.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace host::io {

// Main thread only. A key holds one value of one kind; setting another kind replaces it, and reading it as another
// kind gives the fallback. Changes reach the disk on Save() and when the object is destroyed.
class Preferences {
 public:
  // Reads the file; a missing one gives empty preferences, a damaged one too, with a logged warning.
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The preferences of the running host, in "preferences.json" of the data folder.
  static Preferences& Shared();

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file atomically when something changed; raises IoError when it cannot.
  void Save();
  const std::filesystem::path& File() const { return _file; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(std::string_view key, Value value);

  std::filesystem::path _file;
  std::map<std::string, Value, std::less<>> _values;
  bool _dirty = false;
};

}  // namespace host::io
