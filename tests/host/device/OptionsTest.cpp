/*
 * Parses command lines through the shared options as a program would, then looks at the filled
 * fields or at the error text. Good values are checked in the form they are stored, which may
 * differ from what was typed. Bad ones must give a message that helps, and locale spelling is also
 * tested directly on the function that normalises it.
 */
#include "host/device/Options.h"

#include "host/core/Errors.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

using namespace host::device;

namespace {

struct Parsed {
  Options options;
  std::string error;  // empty when the parse succeeded
};

// The first entry stands for the program name, which the parser skips. The pointers lead into the
// strings of args, which outlive the parse. Only the parser's own errors are turned into text; any
// other exception escapes and fails the test.
Parsed Parse(const std::vector<std::string>& args) {
  CLI::App app{"test"};
  Parsed out;
  AddSharedOptions(app, out.options);
  std::vector<const char*> argv{"rondix"};
  for (auto& a : args) argv.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    out.error = e.what();
  }
  return out;
}

TEST(Options, DefaultsWhenNothingIsGiven) {
  auto p = Parse({});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.options.home || p.options.services || p.options.screen || p.options.dpi || p.options.locale);
  EXPECT_FALSE(p.options.offline || p.options.noAds);
  EXPECT_EQ(p.options.mode, Mode::Production);
}

TEST(Options, EveryOptionReachesItsField) {
  auto p = Parse({"--home", "/tmp/rondix-home", "--services", "http://127.0.0.1:8080/", "--offline", "--screen",
                  "720x1440", "--dpi", "320", "--locale", "pt_br", "--mode", "editor", "--no-ads"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(*p.options.home, "/tmp/rondix-home");
  // Stored without the slash it was given with, just as pt_br below is stored as pt-BR.
  EXPECT_EQ(*p.options.services, "http://127.0.0.1:8080");
  EXPECT_TRUE(p.options.offline);
  EXPECT_EQ(*p.options.screen, (ScreenSize{720, 1440}));
  EXPECT_EQ(*p.options.dpi, 320.0f);
  EXPECT_EQ(*p.options.locale, "pt-BR");
  EXPECT_EQ(p.options.mode, Mode::Editor);
  EXPECT_TRUE(p.options.noAds);
}

TEST(Options, BadValuesNameTheOptionAndWhatItTakes) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Where the text is not the option's name, it is a piece of the hint, such as the sample size
  // 540x1080 for the input 540x. A width of 54 is well formed but under the lower bound of 120, so
  // its message has to state the range.
  const std::vector<Case> cases{
      {{"--screen", "540"}, "--screen"},
      {{"--screen", "540x"}, "540x1080"},
      {{"--screen", "-540x1080"}, "--screen"},
      {{"--screen", "54x1080"}, "120 to 16384"},
      {{"--screen", "540x1080x2"}, "--screen"},
      {{"--dpi", "abc"}, "--dpi"},
      {{"--dpi", "0"}, "--dpi"},
      {{"--dpi", "160dpi"}, "--dpi"},
      {{"--mode", "debug"}, "production, development, editor"},
      {{"--locale", "german"}, "de-DE"},
      {{"--locale", "de-Germany"}, "--locale"},
      {{"--services", "ftp://example.org"}, "http or https"},
      {{"--services", "http://"}, "--services"},
      {{"--home", ""}, "--home"},
      {{"--home", "/etc/hostname"}, "not a folder"},
      {{"--offline=maybe"}, "offline"},
      {{"--fullscreen"}, "fullscreen"},
  };
  for (const auto& c : cases) {
    auto p = Parse(c.args);
    // A bad value that was accepted leaves the error empty, and as no expected text is empty, that
    // fails here too.
    EXPECT_NE(p.error.find(c.mentions), std::string::npos)
        << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << " gave: '" << p.error << "'";
  }
}

TEST(Options, LocalesAreNormalised) {
  // Encoding and modifier are cut off, underscores become hyphens, and case is set by part:
  // language lower, script capitalised, region upper. A language may stand alone or have three
  // letters, and a region may be three digits.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"de-DE", "de-DE"},           {"de_DE.UTF-8", "de-DE"}, {"de_DE.UTF-8@euro", "de-DE"}, {"FR", "fr"},
      {"zh-hant-tw", "zh-Hant-TW"}, {"es-419", "es-419"},     {"fil_PH", "fil-PH"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(NormalizeLocale(in), out) << in;
  // Near misses of the forms above: a language of one letter or of digits, an empty region, one of
  // three letters where only digits may be three, a part too many, and a space as separator.
  for (const char* bad : {"", "d", "de-", "de-DEU", "de-DE-x", "12-DE", "de DE"})
    EXPECT_THROW(NormalizeLocale(bad), host::FormatError) << bad;
}

}  // namespace
