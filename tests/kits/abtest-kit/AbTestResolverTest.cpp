/*
 * Resolves A/B test keys against a scripted backend, on a simulated clock and in a temporary
 * folder. ResolveValue is a routine, so the fixture's Resolve starts it on the simulated host and
 * runs that host until it ends. The tests then read the value from the resolver, the requests from
 * the backend, and the saved file through a fresh AbTestStorageFile. The rule they check is that
 * the first outcome for a key, an answer or the default, is stored and stops later requests for
 * it.
 */
#include "host/core/AppIdentity.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/abtest-kit/AbTestStorageFile.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "tests/kits/event-kit/Backend.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::AbtestKit;
using rondix::test::Backend;

namespace {

// The resolver holds plain pointers to devices and storage. It is declared after them, so it is
// destroyed before them.
struct AbResolving : testing::Test {
  Backend backend;
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<AbTestStorageFile> storage;
  std::unique_ptr<AbTestResolverNetwork> resolver;

  void SetUp() override {
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::AppIdentity::Install({"app.rondix.test", "2.3.4"});
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    storage = std::make_unique<AbTestStorageFile>("_v1");
    // The last argument is the time-out in seconds. It must stay below the 40 that Resolve allows,
    // or a slow request would fail the wait instead of ending in the default.
    resolver = std::make_unique<AbTestResolverNetwork>(devices.get(), storage.get(), backend.Url("/v1"), "app-key",
                                                       "iid-1", 15);
  }
  // Reachability is set for the whole process, so it is restored here in case a test ends while
  // offline.
  void TearDown() override { host::io::SetNetworkReachable(true); }

  void Resolve(const std::string& key, VariationValidator validator = nullptr) {
    bool done = false;
    struct R {
      // A static function, not a capturing lambda: a coroutine copies its parameters into its own
      // frame, so key and validator last across the suspension. done stays a pointer, because the
      // loop below watches the caller's variable.
      static host::Routine Go(AbTestResolver* r, std::string key, VariationValidator v, bool* done) {
        co_await r->ResolveValue(key, "control", std::move(v));
        *done = true;
      }
    };
    sim.anchor->StartRoutine(R::Go(resolver.get(), key, std::move(validator), &done));
    ASSERT_TRUE(sim.RunUntil([&] { return done; }, 40));
  }
};

}  // namespace

TEST_F(AbResolving, AnAnswerIsKeptForGoodAndSurvivesARestart) {
  // An unresolved key reads as "control" with the last field, local, set to true. Asking does not
  // store it, so the list stays empty.
  EXPECT_EQ(resolver->GetResolvedValue("amplitude_event_001"), AbTestValue("amplitude_event_001", "control", true));
  EXPECT_TRUE(resolver->GetAllResolvedValues().empty());

  backend.Set("/v1", {Backend::Mode::Answer, 200, "{\"key\":\"event_amplitude_on\"}"});
  Resolve("amplitude_event_001");
  // An assertion that stops the test, because At(0) below needs a recorded request.
  ASSERT_EQ(backend.Count(), 1);
  auto request = backend.At(0);
  // Compared as text, so the order of the fields matters as well as their values.
  EXPECT_EQ(request.body, "{\"installation_id\":\"iid-1\",\"abtest_key\":\"amplitude_event_001\"}");
  EXPECT_EQ(request.Header("X-App-Version"), "2.3.4");
  EXPECT_EQ(request.Header("X-App-Key"), "app-key");
  EXPECT_EQ(request.Header("X-Device-Type"), "android");
  EXPECT_EQ(resolver->GetResolvedValue("amplitude_event_001"),
            AbTestValue("amplitude_event_001", "event_amplitude_on", false));

  // Jumps 400 days ahead on the simulated clock.
  sim.clock->Advance(3600.0 * 24 * 400);
  Resolve("amplitude_event_001");
  EXPECT_EQ(backend.Count(), 1) << "never asked again, however old";
  // A new storage object has only the file to go by, so equality shows that the answer reached the
  // disk.
  EXPECT_EQ(AbTestStorageFile("_v1").GetAllSavedValues(), resolver->GetAllResolvedValues());
}

TEST_F(AbResolving, EveryFailureStoresTheDefaultForGood) {
  // Each case needs a key of its own, since a stored outcome would keep the next case from sending
  // a request. The 404 and offline cases carry well-formed answers on purpose: getting "control"
  // shows that the status and the reachability decide, not the body.
  struct Case {
    const char* key;
    Backend::Reply reply;
    bool offline = false;
  } cases[] = {
      {"http404", {Backend::Mode::Answer, 404, "{\"key\":\"x\"}"}},
      {"http503", {Backend::Mode::Answer, 503, ""}},
      {"cut", {Backend::Mode::Cut, 200, ""}},
      {"garbage", {Backend::Mode::Answer, 200, "<html>"}},
      {"wrong_shape", {Backend::Mode::Answer, 200, "{\"variation\":\"b\"}"}},
      {"offline", {Backend::Mode::Answer, 200, "{\"key\":\"b\"}"}, true},
      {"stall", {Backend::Mode::Stall, 200, ""}},
  };
  // A short time-out of its own ends each try early, and keeps the stall short in real time too.
  resolver =
      std::make_unique<AbTestResolverNetwork>(devices.get(), storage.get(), backend.Url("/v1"), "app-key", "iid-1", 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    backend.Set("/v1", c.reply);
    host::io::SetNetworkReachable(!c.offline);
    double start = sim.host.Time().time;
    Resolve(c.key);
    // Simulated seconds: the time-out of 3 plus half a second for the frames around it.
    EXPECT_LT(sim.host.Time().time - start, 3.5);
    EXPECT_EQ(resolver->GetResolvedValue(c.key), AbTestValue(c.key, "control", true));
  }
  backend.ReleaseStalls();
  host::io::SetNetworkReachable(true);

  // A default, once stored, is final: no request follows.
  int before = backend.Count();
  // The backend would now answer "b" for the stalled key, so an unchanged count shows that the
  // stored default wins.
  backend.Set("/v1", {Backend::Mode::Answer, 200, "{\"key\":\"b\"}"});
  Resolve("stall");
  EXPECT_EQ(backend.Count(), before);
  // The backend still answers "b" and the validator accepts only "a", so a valid reply is turned
  // down and the default takes its place.
  Resolve("refused", [](const std::string& v) { return v == "a"; });
  EXPECT_TRUE(resolver->GetResolvedValue("refused").local);
  EXPECT_TRUE(resolver->DeleteResolvedKey("refused"));
  // The result tells whether the key was there, so a second delete returns false.
  EXPECT_FALSE(resolver->DeleteResolvedKey("refused"));
}

TEST_F(AbResolving, AStoreThatCannotBeWrittenStillEndsTheRoutineWithTheValueKept) {
  // A folder in the file's place refuses every write, as a full disk would.
  const auto file = home / "data" / "ab-test-storage-file_v1";
  std::filesystem::create_directories(file);
  backend.Set("/v1", {Backend::Mode::Answer, 200, "{\"key\":\"event_amplitude_on\"}"});
  Resolve("amplitude_event_001");
  // The failed save does not turn the answer into a default: local is still false.
  EXPECT_EQ(resolver->GetResolvedValue("amplitude_event_001"),
            AbTestValue("amplitude_event_001", "event_amplitude_on", false));
  std::filesystem::remove(file);
  Resolve("other_test");
  // Once the folder is gone, saving the second key writes the whole set, so the value that could
  // not be saved earlier reaches the disk too.
  EXPECT_EQ(AbTestStorageFile("_v1").GetAllSavedValues(), resolver->GetAllResolvedValues());
}
