// rondix-longest-texts: writes, for every text key, the widest of its translations in all shipped languages,
// as i18n/debug_longest.json in the given content folder, the file the longest-text mode loads so that
// layouts can be checked against the worst case. The build runs it over the shipped languages.
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "kits/localization-kit/LongestTranslationGenerator.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>

int main(int argc, char** argv) {
  CLI::App app{"Writes the widest translation of every text key."};
  std::filesystem::path content = "content";
  std::optional<std::string> font;
  app.add_option("--content", content, "The content folder whose i18n/ holds the language files")
      ->check(CLI::ExistingDirectory);
  app.add_option("--font", font, "The family to measure with (default: the interface's)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    host::Host host;
    auto folders = host::io::DefaultFolders();
    folders.assets = std::filesystem::absolute(content);
    host::io::SetFolders(folders);
    QUV::Kit::LocalizationKit::LongestTranslationGenerator generator;
    generator.destination = folders.assets / "i18n";
    auto longest = generator.GenerateLongestValueFile(font);
    fmt::print("{} keys written to {}\n", longest.size(), (generator.destination / "debug_longest.json").string());
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "rondix-longest-texts: {}\n", e.what());
    return 1;
  }
}
