#pragma once
// The ids, tokens and keys the application sends, chosen by distribution and build from the build settings.
// The local services accept any non-empty key. Main thread.
#include "app/shell/BuildSettings.h"

#include <string>

namespace TreskScripts::ApplicationPackage {

struct ApplicationConstants {
  static std::string ChooseAppId(bool isWorldWide) {
    const auto& s = BuildSettings::Current();
    return isWorldWide ? s.worldWideAppId : s.chinaAppId;
  }
  static std::string ChooseAppToken(bool isWorldWide, bool android) {
    if (!isWorldWide) return {};
    const auto& s = BuildSettings::Current();
    return android ? s.androidAppToken : s.iosAppToken;
  }
  static std::string ChooseGcpId(bool isWorldWide) {
    const auto& s = BuildSettings::Current();
    return isWorldWide ? s.worldWideGcpId : s.chinaGcpId;
  }
  static std::string ChooseAmplitudeProjectIdKey(bool /*android*/, bool prod) {
    const auto& s = BuildSettings::Current();
    return prod ? s.amplitudeProjectIdProd : s.amplitudeProjectIdDev;
  }
  static std::string ChooseAmplitudeApiKey(bool /*android*/, bool prod) {
    const auto& s = BuildSettings::Current();
    return prod ? s.amplitudeApiKeyProd : s.amplitudeApiKeyDev;
  }
  static std::string AttributionDevKey() { return BuildSettings::Current().attributionDevKey; }
  static std::string IosAppStoreId() { return BuildSettings::Current().iosAppStoreId; }
  static std::string IosAppGroup() { return BuildSettings::Current().iosAppGroup; }
};

}  // namespace TreskScripts::ApplicationPackage
