/*
 * Runs the persistent discovery manager against real files in a temporary folder, checking the
 * states it derives, the events it raises and the bytes it stores. The fixture builds a manager
 * over a write-counting storage, and Start can be called again to play a new launch over the same
 * file. A test marks or sets features, compares the recorded events and the full list of states,
 * then restarts to see what survived. Damaged files and an unwritable folder cover the failing
 * paths.
 */
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace TreskScripts::FeatureDiscovery;
namespace fs = std::filesystem;

namespace {

// The file storage, counting its writes.
struct CountingStorage final : FeatureDiscoveryStorage {
  explicit CountingStorage(fs::path file) : file(std::move(file)) {}
  std::vector<Feature> ReadFeaturesDiscovered() override { return file.ReadFeaturesDiscovered(); }
  void WriteFeaturesDiscovered(const std::vector<Feature>& features) override {
    // Counted before the write is tried, so an attempt that throws is counted as well.
    ++writes;
    file.WriteFeaturesDiscovered(features);
  }
  FeatureDiscoveryStorageFile file;
  int writes = 0;
};

// Member order matters here: file is built from dir, and destruction runs backwards, so the
// subscription goes before the manager and the events vector its callback writes to, and the
// temporary folder goes last.
struct Discovery : testing::Test {
  rondix::test::TempDir dir;
  rondix::test::SimulatedHost sim;
  fs::path file = dir / "data/features-discovered";
  std::shared_ptr<CountingStorage> storage;
  std::optional<FeatureDiscoveryManagerPersistent> manager;
  std::vector<std::pair<Feature, DiscoveryState>> events;
  host::Subscription subscription;

  Discovery() {
    host::io::SetFolders({dir / "data", dir / "cache", dir / "assets"});
    Start();
  }
  // Plays a launch: everything held in memory is replaced, while the file on disk stays, so the
  // new manager's states come from what was stored.
  void Start() {
    // Dropped while the manager that owns the event still exists; the next line destroys that
    // manager.
    subscription.Reset();
    manager.reset();
    // The fixture keeps its own pointer to read the write count, which starts again at zero with
    // each Start.
    storage = std::make_shared<CountingStorage>(file);
    manager.emplace(storage);
    events.clear();
    subscription = manager->DiscoveryStateChangeEvent().Subscribe(
        [this](Feature f, DiscoveryState s) { events.emplace_back(f, s); });
  }
  // Lists the states in the enum's numeric order, so a position in an expected list is the
  // feature's number.
  std::vector<DiscoveryState> All() {
    std::vector<DiscoveryState> states;
    states.reserve(FeatureCount);
    for (int f = 0; f < FeatureCount; ++f) states.push_back(manager->GetDiscoveryState(static_cast<Feature>(f)));
    return states;
  }
};

constexpr auto To = DiscoveryState::ToDiscover;
constexpr auto Not = DiscoveryState::NotToDiscover;
constexpr auto Seen = DiscoveryState::Discovered;

}  // namespace

TEST_F(Discovery, AFreshInstallationHoldsBackTheDependentStepsUntilTheirIntroductionIsSeen) {
  EXPECT_EQ(FeatureDiscoveryStorageFile::FeatureDiscoveredDataPath(), file);
  // Positions 0 and 4 are OpenCatalogue and ManualLessonStep, the two that wait for OpenLessons
  // and StartAutoLesson.
  EXPECT_EQ(All(), (std::vector{Not, To, To, To, Not, To, To, To, To, To, To}));

  manager->MarkFeatureAsDiscovered(Feature::OpenLessons);
  // Marking raises the feature's own change first, then the release of the step that depended on
  // it.
  EXPECT_EQ(events, (decltype(events){{Feature::OpenLessons, Seen}, {Feature::OpenCatalogue, To}}));
  manager->MarkFeatureAsDiscovered(Feature::OpenLessons);
  EXPECT_EQ(events.size(), 2u) << "marking twice raises once";
  EXPECT_EQ(storage->writes, 1) << "and writes once";

  events.clear();
  manager->MarkFeatureAsDiscovered(Feature::StartAutoLesson);
  EXPECT_EQ(events, (decltype(events){{Feature::StartAutoLesson, Seen}, {Feature::ManualLessonStep, To}}));

  // Set states are the process's only; Discovered goes through marking alone.
  manager->SetDiscoveryState(Feature::OpenLesson, Not);
  EXPECT_EQ(events.back(), std::pair(Feature::OpenLesson, Not));
  EXPECT_THROW(manager->SetDiscoveryState(Feature::OpenLesson, Seen), host::InvalidOperation);
  // Still the two writes made by marking: neither the accepted set nor the refused one touched the
  // file.
  EXPECT_EQ(storage->writes, 2);

  Start();
  // OpenLessons (1) and StartAutoLesson (3) come back from the file, and the two dependent steps
  // are released again from them. The Not given to OpenLesson is gone, since it was never stored.
  EXPECT_EQ(All(), (std::vector{To, Seen, To, Seen, To, To, To, To, To, To, To}));
  EXPECT_TRUE(events.empty()) << "construction raises nothing";
}

TEST_F(Discovery, TheFileIsTheListAnotherSerialiserWritesAndReads) {
  const fs::path fixture = rondix::test::SourceDir() / "tests/fixtures/records/features-discovered";
  // Copying a file does not create its parent folders, so the data folder has to exist first.
  fs::create_directories(file.parent_path());
  fs::copy_file(fixture, file);
  Start();
  // StartAutoLesson, OpenCatalogue and IncentivePopupClosed, in that order.
  EXPECT_EQ(All(), (std::vector{Seen, To, To, Seen, To, To, To, To, To, Seen, To}));

  FeatureDiscoveryStorageFile(dir / "ours")
      .WriteFeaturesDiscovered({Feature::StartAutoLesson, Feature::OpenCatalogue, Feature::IncentivePopupClosed});
  // Compared byte for byte, in both directions of use: the fixture was read above, and here the
  // same three features must produce it exactly.
  EXPECT_EQ(host::io::ReadFile(dir / "ours"), host::io::ReadFile(fixture));

  // Marked features are appended in discovery order.
  manager->MarkFeatureAsDiscovered(Feature::OpenLesson);
  // Read through a separate storage object, so the answer comes from the disk and not from the
  // manager's memory.
  EXPECT_EQ(FeatureDiscoveryStorageFile(file).ReadFeaturesDiscovered(),
            (std::vector{Feature::StartAutoLesson, Feature::OpenCatalogue, Feature::IncentivePopupClosed,
                         Feature::OpenLesson}));
}

TEST_F(Discovery, AnUnreadableFileCountsAsNoneAndAFailedWriteReachesTheCaller) {
  const std::string fixture =
      host::io::ReadFile(rondix::test::SourceDir() / "tests/fixtures/records/features-discovered");
  std::string unknownFeature = fixture;
  // The last item, IncentivePopupClosed (9), becomes 42: no such feature.
  unknownFeature[unknownFeature.rfind('\x09')] = '\x2a';
  // One unknown item discards the whole list: OpenCatalogue, valid in the third case, would
  // otherwise show as Seen at position 0, where Not is expected.
  for (const std::string& bytes : {std::string("garbage"), fixture.substr(0, fixture.size() / 2), unknownFeature}) {
    host::io::WriteFileAtomic(file, bytes);
    Start();
    EXPECT_EQ(All(), (std::vector{Not, To, To, To, Not, To, To, To, To, To, To}));
  }

  // The data folder's place is taken by a file: nothing can be written below it.
  fs::remove_all(dir / "data");
  host::io::WriteFileAtomic(dir / "data", "not a folder");
  Start();
  // The write has to succeed before the state changes or an event goes out. In the opposite order,
  // listeners would be told of a discovery that the next launch no longer knows.
  EXPECT_THROW(manager->MarkFeatureAsDiscovered(Feature::OpenLessons), host::IoError);
  EXPECT_EQ(manager->GetDiscoveryState(Feature::OpenLessons), To) << "not counted as seen when it was not kept";
  EXPECT_TRUE(events.empty());
}
