#include "app/analytics/AnalyticsManager.h"

#include "host/sdk/SignIn.h"

namespace TreskScripts::Analytics {

void AnalyticsManager::ActivateAppTracking() {
  auto& sdk = host::sdk::SocialSignIn::Get();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init([] {
    auto& initialised = host::sdk::SocialSignIn::Get();
    if (initialised.IsInitialized()) initialised.ActivateApp();
  });
}

}  // namespace TreskScripts::Analytics
