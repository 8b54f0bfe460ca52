/*
 * Keeps typed settings in a map that is loaded from JSON once, in the constructor, and written
 * back as a whole. Setters and deletions change only the map and raise _dirty; Save writes the
 * file only when that flag is set, and the destructor calls Save for what is still pending. Shared
 * gives the running host one instance, made on first use.
 */
#include "host/io/Preferences.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace host::io {
namespace {

// On disk: {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "x"}}; the kind travels with the value
// so that a float of 1 stays a float.
constexpr size_t MaxFileBytes = size_t{8} << 20;

struct SharedPreferences {
  std::unique_ptr<Preferences> preferences;
};

}  // namespace

// Entries go into the map as they are read, so an error halfway has to undo them all. _dirty stays
// false then, so a damaged file is left on disk until a setting changes.
Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
  std::optional<std::string> text;
  try {
    text = ReadFileIfExists(_file, MaxFileBytes);
    if (!text) return;
    Json root = ParseJson(*text);
    if (!root.is_object()) throw FormatError("the root is not an object");
    for (const auto& [key, entry] : root.items()) {
      if (!entry.is_object() || entry.size() != 1) throw FormatError("entry \"" + key + "\" is not a typed value");
      const std::string& kind = entry.begin().key();
      const Json& value = entry.begin().value();
      // An integer is accepted under "float", so a float stored as 1 still reads back; a fraction
      // under "int" is an error, which rejects the whole file.
      if (kind == "int" && value.is_number_integer())
        _values[key] = value.get<int>();
      else if (kind == "float" && value.is_number())
        _values[key] = value.get<float>();
      else if (kind == "string" && value.is_string())
        _values[key] = value.get<std::string>();
      else
        throw FormatError("entry \"" + key + "\" has an unknown kind");
    }
  } catch (const std::exception& e) {
    _values.clear();
    log::Warn("Preferences in {} are damaged and start empty: {}", _file.string(), e.what());
  }
}

Preferences::~Preferences() {
  // An exception leaving a destructor would end the program, so a failed save is only logged.
  try {
    Save();
  } catch (const std::exception& e) {
    log::Error("Preferences could not be saved to {}: {}", _file.string(), e.what());
  }
}

Preferences& Preferences::Shared() {
  auto& slot = Host::Current().Slot<SharedPreferences>();
  if (!slot.preferences) slot.preferences = std::make_unique<Preferences>(DataFolder() / "preferences.json");
  return *slot.preferences;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = _values.find(key);
  return it != _values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = _values.find(key);
  return it != _values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = _values.find(key);
  return it != _values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
  auto it = _values.find(key);
  // The comparison covers the kind too: int 1 over float 1 counts as a change, while setting an
  // equal value again causes no write.
  if (it != _values.end() && it->second == value) return;
  _values.insert_or_assign(std::string(key), std::move(value));
  _dirty = true;
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return;
  _values.erase(it);
  _dirty = true;
}

void Preferences::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

void Preferences::Save() {
  if (!_dirty) return;
  Json root = Json::object();
  for (const auto& [key, value] : _values) {
    // The names are picked by the variant's index, so they must keep the order of its types: the
    // float 0.5 has index 1 and gives {"float": 0.5}.
    static constexpr const char* Kinds[] = {"int", "float", "string"};
    Json entry = Json::object();
    std::visit([&](const auto& v) { entry[Kinds[value.index()]] = v; }, value);
    AppendMember(root, key, std::move(entry));
  }
  WriteFileAtomic(_file, Dump(root));
  // Cleared only after the write, so one that throws leaves the changes pending for the next Save.
  _dirty = false;
}

}  // namespace host::io
