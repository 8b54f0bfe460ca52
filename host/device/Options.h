#pragma once
// The command-line options that rondix and rondix-drive share. Parsed on the main thread before the host
// starts; every value is checked here, so the rest of the program sees only well-formed ones.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace host::device {

enum class Mode { Production, Development, Editor };

struct ScreenSize {
  int width = 0, height = 0;
  bool operator==(const ScreenSize&) const = default;
};

struct Options {
  std::optional<std::filesystem::path> home;  // data in home/data, cache in home/cache
  std::optional<std::string> services;        // base address of every backend, without a trailing slash
  bool offline = false;
  std::optional<ScreenSize> screen;
  std::optional<float> dpi;
  std::optional<std::string> locale;  // normalised, e.g. "de-DE"
  Mode mode = Mode::Production;
  bool noAds = false;
};

// Adds the shared options to a program's parser; they fill `options` as it parses. A bad value makes the
// parse fail with a message that names the option and what it accepts.
void AddSharedOptions(CLI::App& app, Options& options);

// "540x1080" -> {540, 1080}. Raises FormatError for anything else or a size outside 120..16384.
ScreenSize ParseScreenSize(std::string_view text);
// "de_DE.UTF-8", "de-de" -> "de-DE"; "zh-hant-tw" -> "zh-Hant-TW". Raises FormatError for what is not a
// language tag of the form language[-Script][-REGION].
std::string NormalizeLocale(std::string_view text);
// An http or https address with a host, without its trailing slashes. Raises FormatError otherwise.
std::string NormalizeServicesUrl(std::string_view text);

std::string_view ModeName(Mode mode);

}  // namespace host::device
