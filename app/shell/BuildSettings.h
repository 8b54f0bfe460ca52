#pragma once
// Every address, id, key and token the application speaks to its backends and SDKs with, in one record. The
// programs may install other values before the launch scene (the backends' origins of `--services`); what is
// not installed keeps this product's values. Main thread.
#include "kits/base-kit/network/UrlLibrary.h"

#include <string>

namespace TreskScripts::ApplicationPackage {

struct BuildSettings {
  QUV::Kit::BaseKit::Network::ServiceOrigins origins;
  std::string worldWideAppId, chinaAppId;
  std::string androidAppToken, iosAppToken;  // sent as the app key; only the world-wide build has them
  std::string worldWideGcpId, chinaGcpId;
  std::string amplitudeProjectIdProd, amplitudeProjectIdDev;
  std::string amplitudeApiKeyProd, amplitudeApiKeyDev;
  std::string attributionDevKey;
  std::string iosAppStoreId, iosAppGroup;
  std::string adsSdkKey;                      // identifies our account with the ads mediation service
  std::string termsOfServiceUrl, privacyUrl;  // the two addresses of the terms-of-service page

  // This product's values.
  static BuildSettings Defaults();
  // The running host's record: the installed one, else the defaults.
  static const BuildSettings& Current();
  static void Install(BuildSettings settings);
};

}  // namespace TreskScripts::ApplicationPackage
