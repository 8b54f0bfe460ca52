#pragma once
// The device locale as the platform's locale object gives it: a language and a country, either of which may
// be empty. A locale that cannot be read gives nothing; no error is raised. Main thread.
#include <optional>
#include <string>

namespace QUV::Kit::BaseKit::Utils {

struct AndroidLocale {
  // Language + "-" + country, such as "de-DE", or "fr-" for a locale without a country.
  static std::optional<std::string> GetAndroidLocale();
  static std::optional<std::string> GetAndroidCountry();
  // -1 in the editor; otherwise the platform's SDK level.
  static int getSDKInt();
};

}  // namespace QUV::Kit::BaseKit::Utils
