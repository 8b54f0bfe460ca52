/*
 * Checks what is reported about the machine, with the locale variables set for the length of a
 * test. The locale is tried first from the environment alone, then through Detect, where an option
 * takes precedence over it. The detected values are at last installed and read back under a
 * running host.
 */
#include "host/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace host;
using namespace host::device;

namespace {

// Sets the locale variables for one test and puts them back after it.
struct LocaleEnv {
  // The old value of each variable; nullopt means it was not set, so that it is unset again and
  // not left as an empty string.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  // A null argument unsets the variable, while "" sets it to an empty value; the cases need both.
  // The old value is copied before the change because setenv may invalidate the pointer getenv
  // gave.
  LocaleEnv(const char* all, const char* messages, const char* lang) {
    const std::pair<const char*, const char*> vars[] = {{"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}};
    for (auto [name, value] : vars) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value)
        setenv(name, value, 1);
      else
        unsetenv(name);
    }
  }
  // The environment belongs to the whole process, so whatever stayed behind would reach the tests
  // that run later.
  ~LocaleEnv() {
    for (auto& [name, value] : saved)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
  }
};

TEST(DeviceInfo, TheSystemLocaleComesFromTheEnvironmentInPosixOrder) {
  struct Case {
    const char *all, *messages, *lang, *expected;
  };
  // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty LC_ALL counts as not set, so the
  // third case falls through to it-IT. C, POSIX, nothing at all and an unreadable name all give
  // en-US.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},  {"fr_CA.UTF-8", "it_IT", "de_DE", "fr-CA"},
      {"", "it_IT.UTF-8", "de_DE", "it-IT"},       {nullptr, nullptr, "C.UTF-8", "en-US"},
      {nullptr, nullptr, "POSIX", "en-US"},        {nullptr, nullptr, nullptr, "en-US"},
      {nullptr, nullptr, "not a locale", "en-US"},
  };
  for (const auto& c : cases) {
    // Made anew on every pass, so each case is undone before the next one is set.
    LocaleEnv env(c.all, c.messages, c.lang);
    EXPECT_EQ(SystemLocale(), c.expected) << (c.lang ? c.lang : "(no LANG)");
  }
}

TEST(DeviceInfo, DetectReadsTheMachineAndHonoursTheOptions) {
  // Differs from the locale in the options on purpose: ja-JP below can only have come from the
  // option, and de-DE in the second Detect only from here.
  LocaleEnv env(nullptr, nullptr, "de_DE.UTF-8");
  Options options;
  options.locale = "ja-JP";
  options.mode = Mode::Editor;
  auto info = DeviceInfo::Detect(options);
  EXPECT_GT(info.systemMemoryMb, 256);
  EXPECT_GT(info.graphicsMemoryMb, 0);
  EXPECT_TRUE(info.model.starts_with("Linux desktop ")) << info.model;
  EXPECT_TRUE(info.osVersion.starts_with("Linux ")) << info.osVersion;
  EXPECT_EQ(info.locale, "ja-JP");
  EXPECT_TRUE(info.development && info.editor);

  auto production = DeviceInfo::Detect({});
  EXPECT_EQ(production.locale, "de-DE");
  EXPECT_FALSE(production.development || production.editor);

  Host host{std::make_unique<SimulatedClock>()};
  DeviceInfo::Install(info);
  EXPECT_EQ(DeviceInfo::Current().locale, "ja-JP");
  EXPECT_EQ(DeviceInfo::Screen().width, host.Screen().width);
}

}  // namespace
