/*
 * Turns each component creation into one activation call on the shared sign-in SDK.
 */
#include "app/analytics/AnalyticsManager.h"

#include "host/sdk/SignIn.h"

namespace TreskScripts::Analytics {

void AnalyticsManager::OnCreate() { host::sdk::SocialSignIn::Get().ActivateAppTracking(); }

}  // namespace TreskScripts::Analytics
