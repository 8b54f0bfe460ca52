#include "host/core/AppIdentity.h"
#include "host/io/Http.h"
#include "kits/event-kit/sessions/SessionPinger.h"
#include "tests/kits/event-kit/Backend.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QUV::Kit::EventKit::Sessions;
using QUV::Kit::BaseKit::Devices::DeviceTarget;
using rondix::test::Backend;

namespace {

struct Pinging : testing::Test {
  Backend backend;
  rondix::test::SimulatedHost sim;
  std::vector<double> times;  // simulated seconds at which each ping was seen

  void SetUp() override { host::AppIdentity::Install({"app.rondix.test", "2.3.4"}); }
  void TearDown() override { host::io::SetNetworkReachable(true); }
  // Simulated time stands still while an answer is on its way (real time bounds the wait), so that the period
  // measured does not depend on how fast this machine is; a stalled server lets it run on.
  void Watch(double seconds) {
    double end = sim.host.Time().time + seconds;
    while (sim.host.Time().time < end) {
      while (static_cast<int>(times.size()) < backend.Count()) times.push_back(sim.host.Time().time);
      if (host::io::HttpRequestsUnderWay() > 0 && host::io::WaitForHttpResult(0.01)) {
        sim.host.RunFrame();
        continue;
      }
      sim.Frame();
    }
  }
};

}  // namespace

TEST_F(Pinging, PingsLeaveAtOnceThenTenSecondsAfterEachAnswerWithTheirHeaders) {
  SessionPingerImpl pinger(sim.anchor, "iid-1", backend.Url("/ping"), "server-app-key", DeviceTarget::Android, 10);
  double start = sim.host.Time().time;
  pinger.StartPing();
  Watch(25);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], start, 0.05);
  // Ten seconds after each answer, which takes a few frames of its own to arrive.
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 10.0) << i;
    EXPECT_LE(times[i] - times[i - 1], 10.1) << i;
  }

  auto ping = backend.At(0);
  EXPECT_EQ(ping.path, "/ping");
  EXPECT_EQ(ping.body, "");
  EXPECT_EQ(ping.Header("X-Installation-Id"), "iid-1");
  EXPECT_EQ(ping.Header("X-Server-App-Key"), "server-app-key");
  EXPECT_EQ(ping.Header("X-Device-Type"), "android");
  EXPECT_EQ(ping.Header("X-App-Version"), "2.3.4");
  EXPECT_EQ(ping.Header("X-Sdk-Version"), SessionPingerImpl::SdkVersion);

  // A second start pings at once and leaves one routine running.
  size_t routines = sim.host.Routines().Count();
  pinger.StartPing();
  Watch(1);
  EXPECT_EQ(times.size(), 4u);
  EXPECT_EQ(sim.host.Routines().Count(), routines);
  pinger.StopPing();
  Watch(12);
  EXPECT_EQ(times.size(), 4u);
}

TEST_F(Pinging, FailuresNeitherStopNorHurryThePinging) {
  SessionPingerImpl pinger(sim.anchor, "iid-1", backend.Url("/ping"), "k", DeviceTarget::Android, 10);
  backend.Set("/ping", {Backend::Mode::Answer, 503, ""});
  pinger.StartPing();
  Watch(1);
  backend.Set("/ping", {Backend::Mode::Cut, 200, ""});
  Watch(10);
  EXPECT_EQ(times.size(), 2u);

  // Offline, each try fails at once and the pause still holds; back online the pings reach the server again.
  host::io::SetNetworkReachable(false);
  Watch(30);
  EXPECT_EQ(times.size(), 2u);
  host::io::SetNetworkReachable(true);
  backend.Set("/ping", {});
  Watch(11);
  EXPECT_EQ(times.size(), 3u);

  // An unsupported target ends the routine when the request is built.
  rondix::test::ExpectEscapedErrors(1);
  SessionPingerImpl broken(sim.anchor, "iid-1", backend.Url("/ping"), "k", DeviceTarget::NotSupported, 10);
  broken.StartPing();
}

TEST_F(Pinging, ASlowAnswerStretchesThePeriod) {
  SessionPingerImpl pinger(sim.anchor, "iid-1", backend.Url("/ping"), "k", DeviceTarget::Android, 10);
  backend.Set("/ping", {Backend::Mode::Stall, 200, ""});
  double start = sim.host.Time().time;
  pinger.StartPing();
  Watch(5);
  backend.Set("/ping", {});
  backend.ReleaseStalls();  // answered after about 5 s
  Watch(16);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1] - start, 15, 0.5);
}
