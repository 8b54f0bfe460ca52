#include "app/analytics/AnalyticsManager.h"
#include "host/scene/Node.h"
#include "host/sdk/SignIn.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace {

using TreskScripts::Analytics::AnalyticsManager;

// The first scene initialises the SDK and reports once it answers; a later one finds it ready and reports at once.
TEST(AnalyticsManager, ReportsAnAppActivationEachTimeAPadSceneIsCreated) {
  rondix::test::SimulatedHost sim;
  auto& sdk = host::sdk::SocialSignIn::Get();
  sdk.Script(true, {});
  sim.anchor->GetNode().AddChild("First").AddComponent<AnalyticsManager>();
  EXPECT_EQ(sdk.Activations(), 0);
  sim.Frame();
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.Activations(), 1);
  sim.anchor->GetNode().AddChild("Second").AddComponent<AnalyticsManager>();
  EXPECT_EQ(sdk.Activations(), 2);
}

}  // namespace
