/*
 * Runs the network resolver against a loopback backend and checks which value it keeps for a key,
 * whether that value is marked local, and when the backend is asked again. A resolution ends with
 * a value kept even if the backend fails, because the embedded default then takes the answer's
 * place. The simulated clock decides how old a kept value is, so hours pass without waiting.
 * Within a test the storage and the backend's request count carry over from one resolution to the
 * next.
 */
#include "host/core/AppIdentity.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/Json.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"
#include "tests/kits/event-kit/Backend.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace QUV::Kit::RemoteConfigKit;
using rondix::test::Backend;

namespace {

// The resolver holds plain pointers to devices and storage. It is declared after them, so it is
// destroyed first.
struct Resolving : testing::Test {
  Backend backend;
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<RemoteConfigStorageFile> storage;
  std::unique_ptr<RemoteConfigResolverNetwork> resolver;

  void SetUp() override {
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::AppIdentity::Install({"app.rondix.test", "2.3.4"});
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    storage = std::make_unique<RemoteConfigStorageFile>("v2");
    // The last two arguments are the time-out in seconds and the hours an answer stays fresh. A
    // later test passes 3 as the first to shorten its stall.
    resolver = std::make_unique<RemoteConfigResolverNetwork>(devices.get(), storage.get(),
                                                             backend.Url("/remote-config"), "app-key", "iid-1", 15, 48);
  }
  // Reachability is set on the host library, not on this fixture, so it is put back for whatever
  // runs next.
  void TearDown() override { host::io::SetNetworkReachable(true); }

  void Resolve(const std::string& key, ConfigValidator validator = nullptr) {
    bool done = false;
    // ResolveConfig is a coroutine and has to be awaited inside another one. Go takes what it
    // needs as parameters, which are kept in the coroutine's frame; the captures of a lambda would
    // last only as long as the lambda object.
    struct R {
      static host::Routine Go(RemoteConfigResolver* r, std::string key, ConfigValidator v, bool* done) {
        co_await r->ResolveConfig(key, "embedded-id", std::move(v));
        *done = true;
      }
    };
    sim.anchor->StartRoutine(R::Go(resolver.get(), key, std::move(validator), &done));
    ASSERT_TRUE(sim.RunUntil([&] { return done; }, 40));
  }
  void Hours(double h) { sim.clock->Advance(h * 3600); }
};

}  // namespace

TEST_F(Resolving, AnAnswerIsKeptFor48HoursAndTheRequestIsAsGiven) {
  backend.Set("/remote-config", {Backend::Mode::Answer, 200, "{\"value\":\"cat-7\"}"});
  Resolve("catalog_file_id");
  ASSERT_EQ(backend.Count(), 1);
  auto request = backend.At(0);
  EXPECT_EQ(request.body, "{\"installation_id\":\"iid-1\",\"remote_key\":\"catalog_file_id\"}");
  EXPECT_EQ(request.Header("X-App-Version"), "2.3.4");
  EXPECT_EQ(request.Header("X-App-Key"), "app-key");
  EXPECT_EQ(request.Header("X-Device-Type"), "android");
  auto kept = resolver->GetResolvedValue("catalog_file_id");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->value, "cat-7");
  EXPECT_FALSE(kept->local);
  EXPECT_EQ(kept->updateDate, FormatInvariantDate(sim.clock->WallMillis()));

  Hours(47);
  Resolve("catalog_file_id");
  EXPECT_EQ(backend.Count(), 1) << "47 h old: still fresh";
  Hours(2);
  backend.Set("/remote-config", {Backend::Mode::Answer, 503, "busy"});
  Resolve("catalog_file_id");
  EXPECT_EQ(backend.Count(), 2) << "49 h old: asked again";
  // A failed refresh does not fall back on the expired answer: cat-7 is replaced by the embedded
  // default, dated now and marked local.
  EXPECT_EQ(resolver->GetResolvedValue("catalog_file_id"),
            RemoteConfigValue("catalog_file_id", "embedded-id", FormatInvariantDate(sim.clock->WallMillis()), true));
  // A local default is asked again on the next resolution, a minute later.
  sim.RunFor(60);
  Resolve("catalog_file_id");
  EXPECT_EQ(backend.Count(), 3);

  // The kept value survives a restart of the store.
  RemoteConfigStorageFile reread("v2");
  EXPECT_EQ(reread.GetAllSavedValues(), resolver->GetAllResolvedValues());
  EXPECT_TRUE(resolver->DeleteResolvedKey("catalog_file_id"));
  EXPECT_FALSE(resolver->GetResolvedValue("catalog_file_id"));
}

TEST_F(Resolving, TheWidestAnswerAllowedIsParsedOffTheMainThread) {
  // Some 700,000 members fill the bound of an answer in memory; parsing them takes the better part of a second.
  const std::string answer = rondix::test::WideJsonObject(host::io::MaxAnswerBytesInMemory, R"("value":"cat-7")");
  // Sent as it is: compressing 8 MiB takes the test's server longer than the answer's time-out.
  backend.Set("/remote-config", {Backend::Mode::Answer, 200, answer, "application/octet-stream"});
  // Parsing the same text on this thread gives a yardstick from the same machine, so the limit
  // below needs no fixed number of seconds.
  const double parse = rondix::test::ThreadCpuSecondsOf([&] { (void)host::io::ParseJson(answer); });
  // Processor time of this thread alone is measured, so waiting for the transfer or for another
  // thread's parsing does not count.
  const double before = rondix::test::ThreadCpuSeconds();
  Resolve("catalog_file_id");
  const double spent = rondix::test::ThreadCpuSeconds() - before;
  EXPECT_EQ(resolver->GetResolvedValue("catalog_file_id")->value, "cat-7");
  // Taking the parsed answer in costs the main thread a small share of what parsing it does (a fifteenth when
  // measured); parsing it there cost all of that.
  EXPECT_LT(spent, parse / 4) << spent << " s of the main thread's own time; parsing takes " << parse << " s";
}

TEST_F(Resolving, EveryFailureStoresTheDefaultAsLocalAndTheRoutineStillEnds) {
  // The 404 and offline cases carry a body that would be accepted with a 200, so keeping the
  // default shows that the status and the network state count, not the body alone.
  struct Case {
    const char* name;
    Backend::Reply reply;
    bool offline = false;
  } cases[] = {
      {"404", {Backend::Mode::Answer, 404, "{\"value\":\"x\"}"}},
      {"503", {Backend::Mode::Answer, 503, ""}},
      {"cut", {Backend::Mode::Cut, 200, ""}},
      {"garbage", {Backend::Mode::Answer, 200, "\x01not json"}},
      {"wrong shape", {Backend::Mode::Answer, 200, "{\"value\":5}"}},
      {"array", {Backend::Mode::Answer, 200, "[\"value\"]"}},
      {"offline", {Backend::Mode::Answer, 200, "{\"value\":\"x\"}"}, true},
      {"stall", {Backend::Mode::Stall, 200, ""}},
      {"over its bound", {Backend::Mode::Answer, 200, std::string(host::io::MaxAnswerBytesInMemory + 1, ' ')}},
  };
  std::vector<std::string> warnings;
  int listener = host::log::AddListener([&](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Warn) warnings.emplace_back(line);
  });
  // A short time-out keeps the stall short in real time too: the loop waits for transfers under way.
  resolver = std::make_unique<RemoteConfigResolverNetwork>(devices.get(), storage.get(), backend.Url("/remote-config"),
                                                           "app-key", "iid-1", 3, 48);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend.Set("/remote-config", c.reply);
    host::io::SetNetworkReachable(!c.offline);
    double start = sim.host.Time().time;
    // The case's name serves as the key, so each case starts without a kept value and the warning
    // can be matched to it.
    Resolve(c.name);
    auto kept = resolver->GetResolvedValue(c.name);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value, "embedded-id");
    EXPECT_TRUE(kept->local);
    // The time-out of 3 seconds is measured on the game clock, with 0.2 s allowed for the steps in
    // which the host advances.
    if (c.reply.mode == Backend::Mode::Stall) EXPECT_NEAR(sim.host.Time().time - start, 3, 0.2);
    EXPECT_TRUE(std::ranges::any_of(warnings, [&](auto& w) { return w.find(c.name) != w.npos; }))
        << "the default is taken with a warning that names the key";
  }
  host::log::RemoveListener(listener);
  backend.ReleaseStalls();
  host::io::SetNetworkReachable(true);

  backend.Set("/remote-config", {Backend::Mode::Answer, 200, "{\"value\":\"refused\"}"});
  // The answer is a well-formed 200, so the validator is the only ground for refusing it. A
  // refused value ends like a failed request, with the default marked local.
  Resolve("validated", [](const std::string& v) { return v != "refused"; });
  EXPECT_TRUE(resolver->GetResolvedValue("validated")->local);
}

TEST_F(Resolving, AKeptDateThatDoesNotReadOrLiesAheadIsHandled) {
  backend.Set("/remote-config", {Backend::Mode::Answer, 200, "{\"value\":\"fresh\"}"});
  // Thirty days are 2,592,000,000 ms, more than a 32-bit int holds; the LL suffix makes the whole
  // product 64-bit. Both values are saved as not local, because a local one would be asked again
  // whatever its date.
  storage->SaveValue({"ahead", "a", FormatInvariantDate(sim.clock->WallMillis() + 3600000LL * 24 * 30), false});
  storage->SaveValue({"unreadable", "u", "25.03.2024 14:05", false});
  Resolve("ahead");
  EXPECT_EQ(backend.Count(), 0) << "a date in the future counts as fresh";
  Resolve("unreadable");
  EXPECT_EQ(backend.Count(), 1) << "a date that does not read is asked again";
  EXPECT_EQ(resolver->GetResolvedValue("unreadable")->value, "fresh");
}

TEST_F(Resolving, AStoreThatCannotBeWrittenStillEndsTheRoutineWithTheValueKept) {
  // A folder in the file's place refuses every write, as a full disk would.
  const auto file = home / "data" / "remote-config-storage-filev2";
  std::filesystem::create_directories(file);
  backend.Set("/remote-config", {Backend::Mode::Answer, 200, "{\"value\":\"cat-7\"}"});
  Resolve("catalog_file_id");
  ASSERT_TRUE(resolver->GetResolvedValue("catalog_file_id"));
  // The write failed, so this value comes from memory.
  EXPECT_EQ(resolver->GetResolvedValue("catalog_file_id")->value, "cat-7");
  // The deletion succeeds as well although the file still cannot be written. It also forces the
  // Resolve below to ask the backend again and save.
  EXPECT_TRUE(resolver->DeleteResolvedKey("catalog_file_id"));
  // Once the disk takes it again, the next save writes the whole store.
  std::filesystem::remove(file);
  Resolve("catalog_file_id");
  // A new storage object has only the file to read from, so finding the value proves that it
  // reached the disk.
  EXPECT_EQ(RemoteConfigStorageFile("v2").GetSavedValue("catalog_file_id")->value, "cat-7");
}
