#include "services/Content.h"

#include "host/core/Errors.h"
#include "services/ScreensArchive.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace rondix::services {
namespace {

constexpr uintmax_t MaxConfigBytes = 1u << 20;
constexpr uintmax_t MaxScreensArchiveBytes = 16u << 20;

nlohmann::json ReadObject(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nlohmann::json::object();
  if (std::filesystem::file_size(path, ec) > MaxConfigBytes || ec)
    throw host::FormatError(fmt::format("{}: missing or larger than {} bytes", path.string(), MaxConfigBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw host::IoError(fmt::format("{}: cannot be read", path.string()));
  auto json = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
  if (!json.is_object()) throw host::FormatError(fmt::format("{}: not a JSON object", path.string()));
  return json;
}

// A stable spread of installations over the variations of one test.
uint64_t Fnv1a(std::string_view a, std::string_view b) {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  };
  mix(a);
  mix("\n");
  mix(b);
  return h;
}

std::string ReadArchive(const std::filesystem::path& archive) {
  std::error_code ec;
  if (std::filesystem::file_size(archive, ec) > MaxScreensArchiveBytes || ec)
    throw host::FormatError(fmt::format("{}: larger than {} bytes", archive.string(), MaxScreensArchiveBytes));
  std::ifstream in(archive, std::ios::binary);
  if (!in) throw host::IoError(fmt::format("{}: cannot be read", archive.string()));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Content::Content(const std::filesystem::path& root, const std::filesystem::path& screens) : _files(root / "files") {
  nlohmann::json remote = ReadObject(root / "remote-config.json");
  nlohmann::json tests = ReadObject(root / "abtests.json");
  if (!screens.empty()) {
    _dynamicConfiguration = ZipScreensFolder(screens);
    if (_dynamicConfiguration->size() > MaxScreensArchiveBytes)
      throw host::FormatError(fmt::format("{}: larger than {} bytes zipped", screens.string(), MaxScreensArchiveBytes));
  } else if (const auto archive = root / "dynamic-configuration.zip"; std::filesystem::exists(archive)) {
    _dynamicConfiguration = ReadArchive(archive);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
      const std::string name = entry.path().filename().string();
      constexpr std::string_view Prefix = "dynamic-configuration.", Suffix = ".zip";
      if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) || !name.ends_with(Suffix))
        continue;
      const std::string language = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
      _localizedConfiguration[language] = ReadArchive(entry.path());
    }
  }
  for (auto& [key, value] : remote.items()) {
    if (!value.is_string()) throw host::FormatError(fmt::format("remote-config.json: \"{}\" is not a string", key));
    _remote[key] = value.get<std::string>();
  }
  for (auto& [key, value] : tests.items()) {
    Weighted& weighted = _tests[key];
    if (value.is_string()) {
      weighted.emplace_back(value.get<std::string>(), 1);
      continue;
    }
    uint64_t total = 0;
    if (value.is_object()) {
      for (auto& [variation, weight] : value.items()) {
        if (!weight.is_number_unsigned() || weight.get<uint64_t>() > 1000000) break;
        weighted.emplace_back(variation, weight.get<unsigned>());
        total += weight.get<unsigned>();
      }
    }
    if (total == 0 || weighted.size() != value.size())
      throw host::FormatError(
          fmt::format("abtests.json: \"{}\" needs a variation or an object of variations to weights", key));
  }
}

const std::optional<std::string>& Content::DynamicConfiguration(std::string_view locale) const {
  // The language is what stands before the region, in either of the two usual separators.
  std::string language(locale.substr(0, locale.find_first_of("-_")));
  std::ranges::transform(language, language.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = _localizedConfiguration.find(language);
  return it != _localizedConfiguration.end() ? it->second : _dynamicConfiguration;
}

std::optional<std::string> Content::RemoteValue(const std::string& key) const {
  auto it = _remote.find(key);
  if (it == _remote.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Content::Variation(const std::string& test, const std::string& installationId) const {
  auto it = _tests.find(test);
  if (it == _tests.end()) return std::nullopt;
  uint64_t total = 0;
  for (auto& [name, weight] : it->second) total += weight;
  uint64_t pick = Fnv1a(test, installationId) % total;
  for (auto& [name, weight] : it->second) {
    if (pick < weight) return name;
    pick -= weight;
  }
  return it->second.back().first;
}

std::optional<std::filesystem::path> Content::File(std::string_view fileId) const {
  if (!IsFileId(fileId)) return std::nullopt;
  std::filesystem::path path = _files / std::string(fileId);
  std::error_code ec;
  // A link could lead out of the folder, so only plain files count.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  return path;
}

bool Content::IsFileId(std::string_view id) {
  if (id.empty() || id.size() > 255 || id == "." || id == "..") return false;
  for (unsigned char c : id) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%' || c == '?' || c == '#') return false;
  }
  return true;
}

}  // namespace rondix::services
