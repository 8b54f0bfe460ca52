/*
 * Holds the identifiers as compile-time constants and picks one of each pair by distribution,
 * platform or production flag. The choosers are pure functions that return a new string at each
 * call.
 */
#pragma once
// The build's ids, tokens and keys by distribution. They are build settings: the values are this product's,
// and the local services accept any non-empty key. Any thread.
#include <string>

namespace TreskScripts::ApplicationPackage {

// A namespace-like struct with static members only; no object of it is needed.
struct ApplicationConstants {
  static constexpr const char* WorldWideAppId = "rondix";
  static constexpr const char* ChinaAppId = "rondix_china";
  static constexpr const char* AndroidAppToken = "rx7Kq2Vn9LmT4wZb8Hc3Jd6Fs1Pg5Yt0Ra7Ue2Xi9Oo4Nl6Mk3Bj8Ch1Gf5Dv0Ew";
  static constexpr const char* IosAppToken = "rx3Hf8Ck1Wm6Ta9Qz2Lp5Vs0Yd4Nb7Ge3Jr6Ux1Oi8Kl5Mc2Pa9Sw4Tn7Bq0Fh3";
  static constexpr const char* WorldWideGcpId = "rondix-ww";
  static constexpr const char* ChinaGcpId = "rondix-cn";
  static constexpr const char* AmplitudeProjectIdProd = "481530";
  static constexpr const char* AmplitudeProjectIdDev = "481531";
  static constexpr const char* AmplitudeApiKeyProd = "5e131e75611cc37094a79d09bcfb7cbe";
  static constexpr const char* AmplitudeApiKeyDev = "0fabf4db4fc9e28984e52b5d08b5f9df";
  static constexpr const char* AppsFlyerDevKey = "rondix-attribution";
  static constexpr const char* IosAppStoreId = "id0000000000";
  static constexpr const char* IosAppGroup = "group.app.rondix";

  static std::string ChooseAppId(bool isWorldWide) { return isWorldWide ? WorldWideAppId : ChinaAppId; }
  static std::string ChooseAppToken(bool isWorldWide, bool android) {
    // The distribution is tested before the platform, so a build that is not world-wide gets an
    // empty string on Android and iOS alike. Callers have to expect the empty result.
    if (!isWorldWide) return {};
    return android ? AndroidAppToken : IosAppToken;
  }
  static std::string ChooseGcpId(bool isWorldWide) { return isWorldWide ? WorldWideGcpId : ChinaGcpId; }
  // The platform flag is ignored here and in ChooseAmplitudeApiKey: both platforms report to the
  // same project. Pass the same prod value to both, so that the project id and the key belong
  // together.
  static std::string ChooseAmplitudeProjectIdKey(bool /*android*/, bool prod) {
    return prod ? AmplitudeProjectIdProd : AmplitudeProjectIdDev;
  }
  static std::string ChooseAmplitudeApiKey(bool /*android*/, bool prod) {
    return prod ? AmplitudeApiKeyProd : AmplitudeApiKeyDev;
  }
};

}  // namespace TreskScripts::ApplicationPackage
