/*
 * Drives an event sender from SendEvent to the HTTP request a loopback backend receives. An event
 * passes the interceptors and waits in a pending list, then leaves in a batch; events made offline
 * go through a storage file and join a later batch. The tests move the host's time with RunFor and
 * RunUntil, so a reply has to be set before the batch is due, and a request may be read once Count
 * has risen. Folders, application identity, advertising id and network state are shared by the
 * whole process, which is why AppRun installs them anew for each run.
 */
#include "host/core/AppIdentity.h"
#include "host/core/Errors.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "host/sdk/AdvertisingId.h"
#include "host/sdk/Attribution.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/event-kit/ConfigEventInterceptor.h"
#include "kits/event-kit/EventSender.h"
#include "tests/kits/event-kit/Backend.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace QUV::Kit::EventKit;
using rondix::test::Backend;

namespace {

// Writes its running count into the event, so an interceptor that ran twice would show both in
// calls and in the fields.
struct Counting : EventInterceptor {
  int calls = 0;
  void Intercept(Event::Builder& builder) override { builder.Put("counted", ++calls); }
};

// Hands out whatever entries the test has put in; each entry is one configuration of key and value
// pairs.
struct Provider : EventColumnAdditionalDataProvider {
  std::vector<ConfigEntry> entries;
  std::vector<ConfigEntry> GetAppConfigs() override { return entries; }
};

// One run of the application: a host on the data folder of `home`, a sender initialised against the backend.
struct AppRun {
  // The body installs the folders, identity and device facts before it builds the sender, whose
  // Initialize is the last step. Anything a test wants the sender to find at startup, such as a
  // storage file, has to be on disk before this constructor runs.
  AppRun(const rondix::test::TempDir& home, Backend& backend, std::string adId = "", bool wwConfig = true) {
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::AppIdentity::Install({"app.rondix.test", "2.3.4"});
    host::sdk::AdvertisingId::Get().Set(std::move(adId));  // with none, no event of its own joins the batches
    host::device::DeviceInfo facts;
    facts.model = "Test phone";
    facts.locale = "de-DE";
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    installation = std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
    sender = std::make_unique<EventSender>(sim.anchor, devices.get());
    sender->Initialize(installation.get(), false, wwConfig, "dev-key", backend.Url("/ev"), "x-app-key", "");
  }
  // Reachability outlives the object, so it is put back here. The restart test depends on this:
  // its first run ends offline and the second has to begin online.
  ~AppRun() { host::io::SetNetworkReachable(true); }
  rondix::test::SimulatedHost sim;
  // The sender gets raw pointers to the device manager and the installation provider. Both are
  // declared before it, so they are destroyed after it.
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation;
  std::unique_ptr<EventSender> sender;
};

// Unpacks the body of a batch, {"events":[...]}, into its list of events.
host::io::Json Events(const Backend::Received& r) { return host::io::ParseJson(r.body)["events"]; }

}  // namespace

TEST(EventSender, ABurstTravelsAsOneBatchWithEveryStandardFieldAndHeader) {
  Backend backend;
  rondix::test::TempDir home;
  AppRun run(home, backend);
  auto configs = std::make_shared<ConfigEventInterceptor>();
  run.sender->AddInterceptor(configs);

  // The first event goes out at 0 s and the second at 1 s, and the batch leaves at 2.5 s. A new
  // event restarts the wait of 1.5 s; counted from the first event, the batch would have left at
  // 1.5 s with one event in it.
  double start = run.sim.host.Time().time;
  // Read right before SendEvent with no time passing between them, so the event's timestamp must
  // equal it exactly, however late the batch leaves.
  int64_t builtAt = run.sim.clock->WallMillis();
  run.sender->SendEvent("application_start", "");
  run.sim.RunFor(1.0);
  run.sender->SendActivityReportEvent("ui_click", "{\"a\":1}");
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == 1; }, 5));
  EXPECT_NEAR(run.sim.host.Time().time - start, 2.5, 0.1) << "1.5 s after the second event";
  // Twice the waiting time goes by without a second request, so the batch was not sent again.
  run.sim.RunFor(3);
  EXPECT_EQ(backend.Count(), 1);

  auto batch = backend.At(0);
  EXPECT_EQ(batch.path, "/ev");
  struct Header {
    const char* name;
    const char* value;
  } headers[] = {{"Content-Type", "application/json"}, {"X-APP-ID", "app.rondix.test"},
                 {"X-Device-Type", "android"},         {"X-App-Version", "2.3.4"},
                 {"X-App-Key", "x-app-key"},           {"User-Agent", "app.rondix.test-android-2.3.4"}};
  for (const auto& h : headers) EXPECT_EQ(batch.Header(h.name), h.value) << h.name;

  auto events = Events(batch);
  ASSERT_EQ(events.size(), 2u);
  std::vector<std::string> names;
  // Collects the names in the order they arrive, so the comparison covers the order of the fields
  // as well as their presence. "configs" comes last because the interceptor adds it to an event
  // that already has its standard fields.
  for (const auto& [name, value] : events[0].items()) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"event_type", "value", "installation_id", "local_ts_millis", "online",
                                      "vendor_id", "apps_flyer_id", "os_version", "local_event_index", "configs"}));
  EXPECT_EQ(events[0]["installation_id"], run.sender->InstallationId());
  EXPECT_EQ(events[0]["local_ts_millis"], builtAt);
  EXPECT_EQ(events[0]["online"], true);
  EXPECT_EQ(events[0]["vendor_id"], "android-vendor-id");
  EXPECT_EQ(events[0]["apps_flyer_id"], *host::sdk::Attribution::Get().AttributionId());
  EXPECT_EQ(events[0]["os_version"], run.devices->GetDeviceVersion());
  // An interceptor without providers still writes its field, as an empty list in text form.
  EXPECT_EQ(events[0]["configs"], "[]");
  EXPECT_EQ(events[1]["event_type"], "activity_report");
  // The content stays text inside the value, which is itself JSON in a string; that is why the
  // quotes of {"a":1} are escaped once more.
  EXPECT_EQ(events[1]["value"],
            "{\"activity_report_kind\":\"ui_click\",\"activity_report_content\":\"{\\\"a\\\":1}\"}");
  EXPECT_EQ(events[1]["local_event_index"], 1);
  EXPECT_EQ(host::sdk::Attribution::Get().CustomerUserId(), run.sender->InstallationId());

  // Two seconds apart: two batches.
  backend.Clear();
  run.sender->SendEvent("a", "");
  // Longer than the wait of 1.5 s, so "a" has left before "b" is made.
  run.sim.RunFor(2);
  run.sender->SendEvent("b", "");
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == 2; }, 5));
  // The index counts on across batches: 0 and 1 went with the first burst, "a" took 2 and "b"
  // takes 3.
  EXPECT_EQ(Events(backend.At(1))[0]["local_event_index"], 3);
}

// Two runs share one data folder, as two starts of the application would. The first writes its
// events while offline, and the second has to deliver them even though the backend refuses it
// once.
TEST(EventSender, OfflineEventsWaitInTheFileAcrossARestartAndLeaveWithTheNextBatch) {
  Backend backend;
  rondix::test::TempDir home;
  int64_t builtAt = 0;
  {
    AppRun first(home, backend);
    // Switched off before the events are made, since an event records at that moment whether the
    // network was there.
    host::io::SetNetworkReachable(false);
    builtAt = first.sim.clock->WallMillis();
    // One more than the file holds: of the values 1 to 301, "1" is dropped and 2 to 301 remain.
    for (int i = 1; i <= 301; ++i) first.sender->SendEvent("offline", std::to_string(i));
    first.sim.RunFor(3);
    auto kept = Event::ParseEventListFromJson(host::io::ReadFile(EventStorage::EventStorageFilePath()));
    ASSERT_EQ(kept.size(), 300u);
    EXPECT_EQ(*kept.front().Find("value")->AsString(), "2") << "the oldest is dropped first";
    EXPECT_EQ(*kept.back().Find("value")->AsString(), "301");
  }
  EXPECT_EQ(backend.Count(), 0);

  AppRun second(home, backend);
  EXPECT_EQ(second.sender->PersistedEvents().size(), 300u);
  // Set before the first batch is due, so that the batch carrying the kept events is the one
  // refused.
  backend.Set("/ev", {Backend::Mode::Answer, 503, "busy"});
  second.sim.RunFor(0.5);
  second.sender->SendEvent("online", "now");
  EXPECT_TRUE(std::filesystem::exists(EventStorage::EventStorageFilePath())) << "kept until the batch is made";
  ASSERT_TRUE(second.sim.RunUntil([&] { return backend.Count() == 1; }, 5));
  auto events = Events(backend.At(0));
  // The 300 kept events come first and the new one last, at position 300.
  ASSERT_EQ(events.size(), 301u);
  EXPECT_EQ(events[0]["value"], "2");
  // Kept events lose their index and carry -1, but keep the time and the offline mark they were
  // made with.
  EXPECT_EQ(events[0]["local_event_index"], -1);
  EXPECT_EQ(events[0]["online"], false);
  EXPECT_EQ(events[0]["local_ts_millis"], builtAt);
  EXPECT_EQ(events[300]["value"], "now");
  EXPECT_EQ(events[300]["local_event_index"], 0) << "the index starts again in every process";

  // The batch was refused: its offline events stay in the file and leave with the next batch, which the backend
  // takes; the online event of the refused batch is not kept.
  second.sim.RunFor(1);
  EXPECT_EQ(Event::ParseEventListFromJson(host::io::ReadFile(EventStorage::EventStorageFilePath())).size(), 300u);
  EXPECT_EQ(second.sender->PersistedEvents().size(), 300u);
  // A default reply: status 200 with the body "{}".
  backend.Set("/ev", {});
  second.sender->SendEvent("after", "");
  ASSERT_TRUE(second.sim.RunUntil([&] { return backend.Count() == 2; }, 5));
  auto retried = Events(backend.At(1));
  // Again 300 kept events and one new one. "now" is missing from the count because it was made
  // online and went down with the refused batch.
  ASSERT_EQ(retried.size(), 301u);
  EXPECT_EQ(retried[0]["value"], "2");
  EXPECT_EQ(retried[300]["event_type"], "after");
  // The list in memory empties once the answer has been handled, and the file is checked half a
  // second later.
  ASSERT_TRUE(second.sim.RunUntil([&] { return second.sender->PersistedEvents().empty(); }, 5));
  second.sim.RunFor(0.5);
  EXPECT_FALSE(std::filesystem::exists(EventStorage::EventStorageFilePath()));
}

TEST(EventSender, KeptEventsStayUntilTheBackendTakesThemEvenWithoutAnIndex) {
  Backend backend;
  rondix::test::TempDir home;
  // Written by hand from the batch format: one kept event has no "local_event_index".
  std::filesystem::create_directories(home / "data");
  // Written before AppRun, because the sender picks up the file when it starts. The name has to
  // match the path EventStorage uses.
  host::io::WriteFileAtomic(home / "data/event-storage-path-6.dat",
                            R"({"events":[{"event_type":"old","value":"1","local_ts_millis":5},)"
                            R"({"event_type":"older","value":"2","local_event_index":7}]})");
  AppRun run(home, backend);
  // The first try after reconnecting hangs up, the next is answered 500: both leave the file whole.
  for (const Backend::Reply& refusal :
       {Backend::Reply{Backend::Mode::Cut, 200, ""}, Backend::Reply{Backend::Mode::Answer, 500, ""}}) {
    backend.Set("/ev", refusal);
    // Taken afresh in each round, so the wait is for this round's request and not an earlier one.
    int before = backend.Count();
    run.sender->SendEvent("online", "");
    ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == before + 1; }, 5));
    // The request was counted when it arrived, but the sender learns of the failure later. The
    // file is read after both events are listed.
    ASSERT_TRUE(run.sim.RunUntil([&] { return run.sender->PersistedEvents().size() == 2; }, 20));
    auto kept = Event::ParseEventListFromJson(host::io::ReadFile(EventStorage::EventStorageFilePath()));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(*kept[0].Find("event_type")->AsString(), "old");
  }
  backend.Set("/ev", {});
  run.sender->SendEvent("online", "");
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == 3; }, 5));
  auto events = Events(backend.At(2));
  // The two kept events and the newest one; the "online" events of the two refused batches are
  // gone.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event_type"], "old");
  // Both kept events leave with -1, the one that had no index and the one stored with 7.
  EXPECT_EQ(events[0]["local_event_index"], -1);
  EXPECT_EQ(events[1]["local_event_index"], -1);
  ASSERT_TRUE(run.sim.RunUntil([&] { return !std::filesystem::exists(EventStorage::EventStorageFilePath()); }, 5));
}

TEST(EventSender, FailedBatchesAreDroppedWhateverTheFailure) {
  Backend backend;
  rondix::test::TempDir home;
  AppRun run(home, backend);
  // A refusal, a success whose body isn't JSON, and a connection cut half-way. In all three cases
  // the events were made online, so they are neither sent again nor written to the file.
  Backend::Reply failures[] = {
      {Backend::Mode::Answer, 404, "no"}, {Backend::Mode::Answer, 200, "\x01garbage"}, {Backend::Mode::Cut, 200, ""}};
  int sent = 0;
  for (const auto& failure : failures) {
    backend.Set("/ev", failure);
    run.sender->SendEvent("try", std::to_string(sent));
    ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == sent + 1; }, 5));
    ++sent;
    // Time for the answer to be handled; looking right after Count rises could come too early.
    run.sim.RunFor(1);
    EXPECT_TRUE(run.sender->PendingEvents().empty());
    EXPECT_TRUE(run.sender->PersistedEvents().empty());
  }

  // A POST that hangs holds nothing up: the next batch leaves beside it, and nothing waits for the first.
  backend.Set("/ev", {Backend::Mode::Stall, 200, ""});
  run.sender->SendEvent("stalled", "");
  // The backend counts a request before it stalls, so Count rises although no answer is given. It
  // has also copied its reply by then, so the Set that follows changes later requests and leaves
  // this one hanging.
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == sent + 1; }, 5));
  backend.Set("/ev", {});
  run.sender->SendEvent("beside", "");
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == sent + 2; }, 5));
  // Batches are numbered from 0: the stalled one is at sent and the one beside it at sent + 1.
  EXPECT_EQ(Events(backend.At(static_cast<size_t>(sent + 1)))[0]["event_type"], "beside");
  backend.ReleaseStalls();
  sent += 2;

  // The network lost when the batch is due: the events wait in memory for the next batch.
  run.sender->SendEvent("lost", "");
  // Cut off after "lost" was made and before its batch is due.
  host::io::SetNetworkReachable(false);
  run.sim.RunFor(2);
  // The event is still in memory. It was made online, and so it waits for another batch.
  EXPECT_EQ(run.sender->PendingEvents().size(), 1u);
  host::io::SetNetworkReachable(true);
  run.sender->SendEvent("back", "");
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == sent + 1; }, 5));
  auto events = Events(backend.At(static_cast<size_t>(sent)));
  // "lost" and "back" travel together, the older first. "lost" still says online, because the mark
  // is set when the event is made and not when it leaves.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event_type"], "lost");
  EXPECT_EQ(events[0]["online"], true);
}

TEST(EventSender, InterceptorsRunOnceEachInOrderAndTheirErrorsReachTheCaller) {
  Backend backend;
  rondix::test::TempDir home;
  AppRun run(home, backend);
  auto counting = std::make_shared<Counting>();
  auto configs = std::make_shared<ConfigEventInterceptor>();
  auto provider = std::make_shared<Provider>();
  provider->entries = {{{"key", "store_distribution"}, {"value", "google"}}};
  configs->AddConfigProvider(provider);
  run.sender->AddInterceptor(counting);
  run.sender->AddInterceptor(configs);
  // Registering the same interceptor again has no effect: it runs once per event and keeps its
  // first place, ahead of configs.
  run.sender->AddInterceptor(counting);
  run.sender->SendEvent("e", "");
  EXPECT_EQ(counting->calls, 1);
  auto& fields = run.sender->PendingEvents().back().Fields();
  // The last two fields show the order of the interceptors, as each appends its own.
  EXPECT_EQ(fields[fields.size() - 2].first, "counted");
  EXPECT_EQ(fields.back().first, "configs");

  auto again = std::make_shared<Provider>();
  // A second provider with the same key, even with another value, is a clash. It comes to light
  // when an event is built, and SendEvent passes the error on to its caller.
  again->entries = {{{"key", "store_distribution"}, {"value", "x"}}};
  configs->AddConfigProvider(again);
  EXPECT_THROW(run.sender->SendEvent("e", ""), host::InvalidOperation);

  // A sender can be initialised once; before that, as the next lines show, it takes neither events
  // nor interceptors.
  EXPECT_THROW(run.sender->Initialize(run.installation.get(), true, true, "k", "u", "x", ""), host::InvalidOperation);
  EventSender fresh(run.sim.anchor, run.devices.get());
  EXPECT_THROW(fresh.SendEvent("e", ""), host::InvalidOperation);
  EXPECT_THROW(fresh.AddInterceptor(counting), host::InvalidOperation);
  EXPECT_THROW(fresh.Initialize(run.installation.get(), true, true, "", "u", "x", ""), host::InvalidOperation)
      << "no developer key for the attribution SDK";

  std::vector<AppTrackingTransparency::AuthorizationStatus> answers;
  run.sender->EnableTrackingTransparency(true, [&](auto status) { answers.push_back(status); });
  // A null callback is accepted. The single answer in the list came from the first call, before it
  // returned, as no time has passed here.
  run.sender->EnableTrackingTransparency(false, nullptr);
  EXPECT_EQ(answers, (std::vector{AppTrackingTransparency::AuthorizationStatus::NOT_DETERMINED}));
}

TEST(EventSender, TheAdvertisingIdIsAskedOnceAndSentAsAnEvent) {
  Backend backend;
  rondix::test::TempDir home;
  // With an id present and the last flag false, two things differ from the other runs: the id
  // becomes an event of its own, and attribution uses the China host.
  AppRun run(home, backend, "ad-id-1", false);
  EXPECT_EQ(host::sdk::Attribution::Get().HostName(), EventSender::AttributionChinaHost);
  // The test sends nothing itself, so the batch consists of the id's event alone.
  ASSERT_TRUE(run.sim.RunUntil([&] { return backend.Count() == 1; }, 5));
  auto events = Events(backend.At(0));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event_type"], "advertising_id");
  EXPECT_EQ(events[0]["value"], "ad-id-1");

  // A second sender in the same process takes the kept answer at once.
  EventSender another(run.sim.anchor, run.devices.get());
  another.Initialize(run.installation.get(), true, true, "dev-key", backend.Url("/ev"), "k", "");
  // The event is pending as soon as Initialize returns, without a frame in between, and the
  // request count below stays at 1 for both senders.
  EXPECT_EQ(another.PendingEvents().size(), 1u);
  EXPECT_EQ(host::sdk::AdvertisingId::Get().RequestCount(), 1);
}
