/*
 * Takes the catalogue manager through launches, downloads and refusals, and checks which
 * configuration it holds afterwards. The fixture keeps one home directory and one set of services,
 * while Launch rebuilds the preferences and the manager on top of them, so state passes between
 * launches through disk alone. A stored copy is used at launch when the version saved under Marker
 * equals the running one. SetConfig starts a download and runs the simulated services until the
 * callback answers, and the listener collects logged errors so that refusals can be matched to
 * their reasons. The last test feeds the held configuration to the pack and category repositories.
 */
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/packs/catalogue/ConfigRaw.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "tests/app/packs/CatalogueFixture.h"
#include "tests/app/packs/PackServices.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace GorrinScripts;
using host::io::Json;

namespace {

// Preference holding the application version that made the last successful download. Taking in an
// embedded catalogue leaves it as it was.
constexpr const char* Marker = "app_version_for_last_downloaded_config";

struct Catalogue : testing::Test {
  rondix::test::PackServices services;
  // Optional, so that Launch can destroy and rebuild them in place. The manager keeps a pointer to
  // the preferences and is declared after them, so it is destroyed first.
  std::optional<host::io::Preferences> preferences;
  std::optional<CatalogueConfigManagerImpl> manager;
  int updates = 0;
  host::Subscription subscription;
  std::vector<std::string> errors;
  // Keeps Error lines and drops the rest. Launch does not empty the list, so a test that counts
  // errors clears it first or counts from the start of the fixture.
  int listener = host::log::AddListener([this](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Error) errors.emplace_back(line);
  });
  // The listener captures this fixture, so it has to be gone before the fixture's members are.
  ~Catalogue() override { host::log::RemoveListener(listener); }

  // A launch of the application at that version: preferences and the stored copy are read again.
  void Launch(const std::string& version = "2.0.0") {
    // Torn down in reverse order of dependence: the subscription to the manager, the manager that
    // points to the preferences, then the preferences.
    subscription.Reset();
    manager.reset();
    preferences.reset();
    services.Start();
    preferences.emplace(services.home / "data/preferences.json");
    manager.emplace(services.Files(), version, &*preferences);
    // Counting starts once the manager exists, so updates covers what happens after a launch and
    // not the reading of the stored copy during it.
    updates = 0;
    subscription = manager->OnConfigUpdate().Subscribe([this] { ++updates; });
  }
  void SetUp() override { Launch(); }

  // The base document gives its second pack no title. Adding one here lets LofiTitle tell the two
  // catalogues apart: "Embedded Lo-Fi" for this one, an empty string for the plain one.
  std::string Embedded() {
    Json doc = rondix::test::CatalogueDocument();
    doc["packs"][1]["title"] = "Embedded Lo-Fi";
    return host::io::Dump(doc);
  }
  // `seconds` of simulated time; the frames pass while a worker reads, so a slow build needs more of them.
  std::optional<bool> SetConfig(const std::string& id, double seconds = 30) {
    // Shared with the callback, so an answer that comes after the time has run out still writes to
    // live memory. An empty result means no answer came, which is different from false, a refusal
    // or failed download.
    auto result = std::make_shared<std::optional<bool>>();
    manager->SetConfig(id, [result](bool ok) { *result = ok; });
    services.RunUntil([&] { return result->has_value(); }, seconds);
    return *result;
  }
  std::string Stored() { return host::io::ReadFile(services.home / "data/catalogConfigStorage/catalogStorageFilev1"); }
  std::string LofiTitle() { return manager->GetSamplePackConfig().at(1).title.value_or(""); }
};

}  // namespace

TEST_F(Catalogue, FirstLaunchOfAVersionThenTheNextLaunch) {
  EXPECT_FALSE(manager->HeldConfigFileId());
  EXPECT_THROW(manager->GetSamplePackConfig(), host::InvalidOperation);
  manager->SetLocalConfig(Embedded(), "embedded-1");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(LofiTitle(), "Embedded Lo-Fi");
  EXPECT_FALSE(preferences->HasKey(Marker)) << "the embedded copy says nothing of downloads";
  EXPECT_EQ(SetConfig("embedded-1"), true) << "the held id, at once";
  EXPECT_EQ(services.Fetches("embedded-1"), 0u);

  services.Serve("catalogue-2", host::io::Dump(rondix::test::CatalogueDocument()));
  EXPECT_EQ(SetConfig("catalogue-2"), true);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(manager->HeldConfigFileId(), "catalogue-2");
  // The title is gone rather than carried over: a new configuration replaces the held one whole
  // and is not merged into it.
  EXPECT_FALSE(manager->GetSamplePackConfig().at(1).title.has_value());
  EXPECT_EQ(preferences->GetString(Marker), "2.0.0");

  // The same version starts from the stored download, takes no embedded copy and fetches nothing.
  Launch();
  EXPECT_EQ(manager->HeldConfigFileId(), "catalogue-2");
  manager->SetLocalConfig(Embedded(), "embedded-1");
  EXPECT_EQ(SetConfig("catalogue-2"), true);
  // Neither call above raised an update: the embedded copy is passed over while a download is
  // held, and asking for the held id changes nothing.
  EXPECT_EQ(updates, 0);
  // The services outlive Launch, so this 1 is the fetch of the first launch and shows that the
  // second made none.
  EXPECT_EQ(services.Fetches("catalogue-2"), 1u);

  // An update of the application ignores the copy and starts from the embedded catalogue, which replaces it.
  Launch("2.1.0");
  EXPECT_FALSE(manager->HeldConfigFileId());
  manager->SetLocalConfig(Embedded(), "embedded-1");
  EXPECT_EQ(manager->HeldConfigFileId(), "embedded-1");
  // The embedded catalogue has replaced the stored file, but the marker still says 2.0.0. A launch
  // at 2.1.0 therefore finds no match again and waits for SetLocalConfig, until a download
  // succeeds and renews the marker.
  Launch("2.1.0");
  EXPECT_FALSE(manager->HeldConfigFileId()) << "the marker still names the version of the last download";
}

TEST_F(Catalogue, ABadDownloadIsRefusedWithItsReasonAndTheLastGoodOneStays) {
  manager->SetLocalConfig(Embedded(), "embedded-1");
  Json noDefault = rondix::test::CatalogueDocument();
  noDefault["packs"].erase(0);
  Json badPosition = rondix::test::CatalogueDocument();
  badPosition["packs"][0]["samples"][1]["midi_id"] = 99;
  const std::pair<const char*, std::string> bad[] = {
      {"the default pack \"city_trap\" is missing", host::io::Dump(noDefault)},
      {"position 99 is outside", host::io::Dump(badPosition)},
      {"Malformed JSON", "{\"categories\": ["},
  };
  // Taken after the embedded catalogue was stored, to show below that a refusal leaves the file
  // unchanged to the byte.
  const std::string storedBefore = Stored();
  for (const auto& [reason, document] : bad) {
    SCOPED_TRACE(reason);
    errors.clear();
    services.Serve("bad", document);
    EXPECT_EQ(SetConfig("bad"), false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    EXPECT_EQ(manager->HeldConfigFileId(), "embedded-1");
    EXPECT_EQ(Stored(), storedBefore);
    EXPECT_FALSE(preferences->HasKey(Marker));
    EXPECT_FALSE(services.Files()->IsFileStoredLocally("bad")) << "a later start fetches it again";
  }
  EXPECT_EQ(updates, 1);
  // All three documents were served under the same id. Three fetches prove that a refused file is
  // dropped from the local store; had it stayed, the second document would not have been read at
  // all.
  EXPECT_EQ(services.Fetches("bad"), 3u);
  EXPECT_EQ(SetConfig("not-on-the-server"), false);
  EXPECT_EQ(manager->HeldConfigFileId(), "embedded-1");

  // The embedded catalogue is part of the application: a bad one is a programming error.
  Launch("3.0.0");
  EXPECT_THROW(manager->SetLocalConfig(host::io::Dump(noDefault), "embedded-2"), host::FormatError);
}

TEST_F(Catalogue, TheLargestDocumentAllowedIsReadOffTheMainThread) {
  // A good catalogue padded to its bound with a member of some 700,000 members of its own, which it ignores.
  std::string document = host::io::Dump(rondix::test::CatalogueDocument());
  // Removes the closing brace so that one more member can follow; it is put back at the end. The
  // subtraction of 1 reserves room for it: with a bound of 1000 and 400 characters so far, the
  // wide object may take 599, and the brace makes 1000.
  document.pop_back();
  document += ",\"extra\":";
  document += rondix::test::WideJsonObject(CatalogueConfigManagerImpl::MaxCatalogueBytes - document.size() - 1,
                                           R"("first":0)") +
              "}";
  ASSERT_GT(document.size(), CatalogueConfigManagerImpl::MaxCatalogueBytes - 16);
  services.Serve("catalogue-2", document);
  // The yardstick is a parse of the same document on this thread and this machine, so the limit
  // below is a ratio and does not depend on how fast the machine is.
  const double parse = rondix::test::ThreadCpuSecondsOf([&] { (void)RemoteConfig::ParseConfigRaw(document); });
  // Processor time of this thread, not elapsed time, so waiting for the worker costs nothing while
  // any parsing done here would show.
  const double before = rondix::test::ThreadCpuSeconds();
  EXPECT_EQ(SetConfig("catalogue-2", 600), true);
  const double spent = rondix::test::ThreadCpuSeconds() - before;
  EXPECT_EQ(manager->HeldConfigFileId(), "catalogue-2");
  // Taking the checked records in costs the main thread a small share of what parsing the document does (a
  // tenth when measured); parsing it there cost all of that.
  EXPECT_LT(spent, parse / 4) << spent << " s of the main thread's own time; parsing takes " << parse << " s";
}

TEST_F(Catalogue, AStoredCopyThatFailsTheChecksIsNotHeld) {
  // As a version without the checks would have stored it: a pack with its tempo left out.
  Json doc = rondix::test::CatalogueDocument();
  doc["packs"][1].erase("bpm");
  // ParseConfigRaw alone does not apply the catalogue checks, which is what lets a pack without a
  // tempo get as far as the store. The missing number reads as 0.
  RemoteConfig::ConfigRaw raw = RemoteConfig::ParseConfigRaw(host::io::Dump(doc));
  CatalogueConfigStorageImpl().SaveNewConfig({"old-1", *raw.categories, *raw.packs});
  // Must equal the version Launch uses by default. Otherwise the copy would be ignored for its
  // version and never reach the check under test. It is saved at once because Launch reads the
  // preferences again from the file.
  preferences->SetString(Marker, "2.0.0");
  preferences->Save();
  Launch();
  EXPECT_FALSE(manager->HeldConfigFileId());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("tempo 0 is not positive"), std::string::npos);
  manager->SetLocalConfig(Embedded(), "embedded-1");
  EXPECT_EQ(manager->HeldConfigFileId(), "embedded-1");
}

TEST_F(Catalogue, RepositoriesAreBuiltFromTheHeldConfiguration) {
  manager->SetLocalConfig(Embedded(), "embedded-1");
  QUV::Kit::BaseKit::Devices::DeviceManagerImpl device("test", "DE", "de-DE");
  SamplePackRepositoryImpl packs(&device);
  CategoryManagerImpl categories;
  packs.SetConfig(manager->GetSamplePackConfig());
  categories.SetConfig(manager->GetCategoryConfig());

  EXPECT_EQ(packs.GetAllSamplePackIds(), (std::vector<std::string>{"city_trap", "lofi"}));
  auto trap = packs.GetSamplePackForId("city_trap");
  EXPECT_EQ(trap->Bpm(), 140);
  EXPECT_TRUE(trap->Local());
  EXPECT_EQ(trap->Samples().at(1).Type(), Gorrin::GorrinSampleType::OneShot);
  EXPECT_EQ(trap->Samples().at(1).Position(), 76);
  // Outside the editor the opus path is chosen over the mp3 one, and the samples archive follows
  // the same choice.
  EXPECT_EQ(trap->Samples().at(1).FilePath(), "hit.opus");
  EXPECT_EQ(trap->PackFilesIdContainer().GetSamplesFileId(), "trap-opus");
  EXPECT_EQ(trap->PackFilesIdContainer().PreviewFileId(), "trap-preview");
  EXPECT_EQ(trap->PackFilesIdContainer().GetCoverId(Gorrin::PackFilesIdContainer::ScreenQuality::Average,
                                                    Gorrin::PackFilesIdContainer::CoverQuality::Medium),
            "trap-cover-m");
  // This pack has no cover list at all, which gives an empty id instead of an error.
  EXPECT_FALSE(packs.GetSamplePackForId("lofi")->PackFilesIdContainer().GetCoverId(
      Gorrin::PackFilesIdContainer::ScreenQuality::Good, Gorrin::PackFilesIdContainer::CoverQuality::Large));
  EXPECT_THROW(packs.GetSamplePackForId("gone"), host::ArgumentError);

  // In the editor, sample paths and archive are the mp3 ones.
  auto facts = host::device::DeviceInfo::Current();
  facts.editor = true;
  host::device::DeviceInfo::Install(facts);
  // Taken in again so that the packs are built under the changed device facts.
  packs.SetConfig(manager->GetSamplePackConfig());
  EXPECT_EQ(packs.GetSamplePackForId("city_trap")->Samples().at(1).FilePath(), "hit.mp3");
  EXPECT_EQ(packs.GetSamplePackForId("city_trap")->PackFilesIdContainer().GetSamplesFileId(), "trap-mp3");

  EXPECT_EQ(categories.GetAllCategories(), (std::vector<std::string>{"featured", "chill"}));
  EXPECT_EQ(categories.GetSamplePackIdForCategory("featured"), (std::vector<std::string>{"city_trap", "lofi"}));
  EXPECT_THROW(categories.GetSamplePackIdForCategory("gone"), host::ArgumentError);
  auto ids = categories.GetAllCategories();
  ids.clear();
  EXPECT_EQ(categories.GetAllCategories().size(), 2u) << "a fresh list each time";
}
