/*
 * Registers the shared command-line options with CLI11 and turns their text into checked values.
 * The callbacks added by AddSharedOptions run later, while the program parses its arguments, and
 * write straight into the caller's Options, which must therefore outlive the parse. Screen size,
 * locale and services address go through parsers that know nothing of the command line and raise
 * FormatError, which Checked rewrites as the parser's own error with the option's name. A field is
 * assigned only after its value has passed, so a refused value leaves it as it was.
 */
#include "host/device/Options.h"

#include "host/core/Errors.h"
#include "host/device/OpenUrl.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace host::device {
namespace {

constexpr int MinScreenSide = 120, MaxScreenSide = 16384;
constexpr float MinDpi = 48, MaxDpi = 1200;

// One table serves both directions: the --mode callback looks up a name in it and ModeName looks
// up a value, so a new mode needs an entry here to be accepted and printed.
constexpr std::array<std::pair<std::string_view, Mode>, 3> Modes{{
    {"production", Mode::Production},
    {"development", Mode::Development},
    {"editor", Mode::Editor},
}};

// False for an empty string, so callers need no separate check for a missing part. The cast
// matters because the ctype functions are undefined for negative values, which a plain char holds
// for bytes above 127.
bool AllOf(std::string_view s, int (*test)(int)) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)); });
}

// With titleFirst set, `upper` is ignored: the first letter is raised and the rest lowered, so
// "hANT" becomes "Hant".
std::string Cased(std::string_view s, bool upper, bool titleFirst = false) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    bool up = titleFirst ? i == 0 : upper;
    out[i] = static_cast<char>(up ? std::toupper(static_cast<unsigned char>(out[i]))
                                  : std::tolower(static_cast<unsigned char>(out[i])));
  }
  return out;
}

// Runs a parser on the option's value and turns its FormatError into the parser's own error kind.
template <class F>
auto Checked(const std::string& option, const std::string& value, F parse) {
  try {
    return parse(value);
  } catch (const FormatError& e) {
    throw CLI::ValidationError(option, e.what());
  }
}

}  // namespace

// Splits at the first x of either case. In "540x1080x2" the height part is "1080x2", which fails
// the digit test, so trailing text is refused.
ScreenSize ParseScreenSize(std::string_view text) {
  auto x = text.find_first_of("xX");
  auto bad = [&] { return FormatError(fmt::format("'{}' is not a screen size such as 540x1080", text)); };
  if (x == std::string_view::npos) throw bad();
  ScreenSize size;
  auto w = text.substr(0, x), h = text.substr(x + 1);
  // At most six digits keeps the number within an int (999999 at most), which is why the results
  // of from_chars below need no check. Signs and spaces fail the digit test.
  if (!AllOf(w, ::isdigit) || !AllOf(h, ::isdigit) || w.size() > 6 || h.size() > 6) throw bad();
  std::from_chars(w.data(), w.data() + w.size(), size.width);
  std::from_chars(h.data(), h.data() + h.size(), size.height);
  // Both sides are checked after parsing, so "100x200" is well formed but still refused, with a
  // message that gives the range.
  for (int side : {size.width, size.height})
    if (side < MinScreenSide || side > MaxScreenSide)
      throw FormatError(fmt::format("'{}': each side must be {} to {} pixels", text, MinScreenSide, MaxScreenSide));
  return size;
}

// Cuts the tag into parts, then consumes them from left to right: a language, an optional script,
// an optional region. "zh_hant_tw" gives zh, hant, tw and comes out as "zh-Hant-TW". "C" and
// "POSIX" raise FormatError, since a language has two or three letters.
std::string NormalizeLocale(std::string_view text) {
  // The system writes "de_DE.UTF-8@euro"; the encoding and modifier say nothing about the language.
  std::string_view tag = text.substr(0, text.find_first_of(".@"));
  std::vector<std::string_view> parts;
  // Empty parts are kept on purpose: "de-" yields "de" and "", and the empty one is later refused
  // as a region. An empty tag yields one empty part, so parts[0] below exists.
  for (size_t start = 0;;) {
    size_t end = tag.find_first_of("-_", start);
    parts.push_back(tag.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  auto bad = [&] { return FormatError(fmt::format("'{}' is not a locale such as de-DE", text)); };
  if (parts.size() > 3 || parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], ::isalpha)) throw bad();
  std::string out = Cased(parts[0], false);
  // `next` is the first part not yet used. The script is recognised by its four letters; a part of
  // another shape is left for the region test.
  size_t next = 1;
  if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], ::isalpha))
    out += "-" + Cased(parts[next++], false, true);
  if (next < parts.size()) {
    auto region = parts[next++];
    bool letters = region.size() == 2 && AllOf(region, ::isalpha);
    // Regions may also be three digits, as in "es-419"; raising their case leaves digits alone.
    bool digits = region.size() == 3 && AllOf(region, ::isdigit);
    if (!letters && !digits) throw bad();
    out += "-" + Cased(region, true);
  }
  // A part still unused means the order or count was wrong: "de-DE-AT" stops here with AT left
  // over.
  if (next != parts.size()) throw bad();
  return out;
}

std::string NormalizeServicesUrl(std::string_view text) {
  if (!IsWebAddress(text))
    throw FormatError(fmt::format("'{}' is not an http or https address such as http://127.0.0.1:8080", text));
  while (text.size() > 1 && text.back() == '/') text.remove_suffix(1);
  return std::string(text);
}

// The view points at a string literal in the table, so it stays valid for the life of the program.
// A value outside the table reads as production.
std::string_view ModeName(Mode mode) {
  for (auto& [name, value] : Modes)
    if (value == mode) return name;
  return "production";
}

void AddSharedOptions(CLI::App& app, Options& options) {
  app.add_option_function<std::string>(
         "--home",
         [&options](const std::string& dir) {
           // The error code keeps the filesystem calls from throwing. A folder that does not exist
           // yet is accepted; the path is made absolute now, so a later change of working
           // directory does not move it.
           std::error_code ec;
           if (dir.empty()) throw CLI::ValidationError("--home", "the folder name is empty");
           if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
             throw CLI::ValidationError("--home", "'" + dir + "' exists and is not a folder");
           options.home = std::filesystem::absolute(dir, ec);
         },
         "Keep persistent data in DIR/data and the cache in DIR/cache")
      ->type_name("DIR");
  app.add_option_function<std::string>(
         "--services",
         [&options](const std::string& url) { options.services = Checked("--services", url, NormalizeServicesUrl); },
         "Base address of every backend")
      ->type_name("URL");
  app.add_flag("--offline", options.offline, "Start with the network unreachable");
  app.add_option_function<std::string>(
         "--screen",
         [&options](const std::string& size) { options.screen = Checked("--screen", size, ParseScreenSize); },
         "Window size in pixels")
      ->type_name("WxH");
  app.add_option_function<std::string>(
         "--dpi",
         [&options](const std::string& text) {
           // The number must use up the whole text, so "96dpi" is refused. The range test is
           // written as a negated "inside" because from_chars accepts "nan", for which both
           // comparisons are false.
           float dpi = 0;
           auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
           if (error != std::errc() || end != text.data() + text.size() || !(dpi >= MinDpi && dpi <= MaxDpi))
             throw CLI::ValidationError("--dpi",
                                        fmt::format("'{}' is not a density from {} to {}", text, MinDpi, MaxDpi));
           options.dpi = dpi;
         },
         "Screen density in dots per inch")
      ->type_name("N");
  app.add_option_function<std::string>(
         "--locale", [&options](const std::string& tag) { options.locale = Checked("--locale", tag, NormalizeLocale); },
         "Language and region, e.g. de-DE (default: the system's)")
      ->type_name("LOCALE");
  app.add_option_function<std::string>(
         "--mode",
         [&options](const std::string& name) {
           auto it = std::find_if(Modes.begin(), Modes.end(), [&](auto& m) { return m.first == name; });
           if (it == Modes.end())
             throw CLI::ValidationError("--mode", "'" + name + "' is not one of production, development, editor");
           options.mode = it->second;
         },
         "production, development or editor")
      ->type_name("MODE");
  app.add_flag("--no-ads", options.noAds, "The ad stand-in has nothing to show");
}

}  // namespace host::device
