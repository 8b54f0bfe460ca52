/*
 * Checks the counters behind the rating request, from their bytes on disk to the rule that reads
 * them. Two records share a folder: one holds the launches, sample packs, games and last launched
 * version, the other the displays and acceptances for the current version. Each change is written
 * at once, and a new instance over the same folder stands for a restart. Counting a launch also
 * compares versions, and a change of version clears the rating record. The rule then decides from
 * these counters and a flag kept in memory whether to ask.
 */
#include "app/shell/rating/RatingRules.h"
#include "app/shell/rating/Statistics.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rating;
using TreskScripts::Rating::RatingRules;
namespace fs = std::filesystem;

namespace {

fs::path Fixture(const char* name) { return rondix::test::SourceDir() / "tests/fixtures/records" / name; }

// One temporary folder standing for an installation. Instances started from the same Home see each
// other's files; a new Home begins with none.
struct Home {
  rondix::test::TempDir dir;
  fs::path Base() const { return dir / "baseStatistics.dat"; }
  fs::path Ratings() const { return dir / "ratingStatistics.dat"; }
  // A start of the application: a new instance over the same folder.
  StatisticsImpl Start(const std::string& version = "2.0.0") const { return StatisticsImpl(dir.Path(), version); }
};

}  // namespace

// Comparing the written bytes with the fixtures, and not just the parsed values, guards the format
// itself: files saved earlier must stay readable.
TEST(StatisticPersistence, TheFixturesReadAndWriteBackByteForByte) {
  auto base = host::io::ReadFile(Fixture("baseStatistics.dat"));
  auto ratings = host::io::ReadFile(Fixture("ratingStatistics.dat"));
  auto stats = ParseStatisticPersistence(base);
  EXPECT_EQ(stats, (StatisticPersistence{12, 1, 3, "1.4.2"}));
  auto rating = ParseRatingStatisticPersistence(ratings);
  EXPECT_EQ(rating, (RatingStatisticPersistence{2, 1}));
  EXPECT_EQ(Serialize(stats), base);
  EXPECT_EQ(Serialize(rating), ratings);
  // A null version is a null object, and it reads back as none.
  StatisticPersistence fresh;
  EXPECT_EQ(ParseStatisticPersistence(Serialize(fresh)), fresh);
}

TEST(Statistics, CountersSurviveARestart) {
  Home home;
  {
    // The inner scope ends this instance before the next one starts, so the counts can only come
    // from the files.
    auto first = home.Start();
    first.IncrementNumAppLaunches();
    first.IncrementNbSamplePackLoaded();
    first.IncrementTotalNumberOfGames();
    first.IncrementNumRatingRequestDisplay();
    first.SetDidDisplayRatingRequestThisSession(true);
  }
  auto second = home.Start();
  EXPECT_EQ(second.Stats(), (StatisticPersistence{1, 1, 1, "2.0.0"}));
  EXPECT_EQ(second.GetNumRatingRequestDisplayForCurrentAppVersion(), 1);
  EXPECT_FALSE(second.GetDidDisplayRatingRequestThisSession());  // never saved
}

TEST(Statistics, TheFirstLaunchNotesTheVersionAndAnUpdateResetsTheRatingCounters) {
  Home home;
  {
    auto first = home.Start("1.0.0");
    first.IncrementNumAppLaunches();
    EXPECT_EQ(first.GetNumberAppLaunches(), 1);
    EXPECT_EQ(first.Stats().LastLaunchAppVersion, "1.0.0");
    // With no earlier version noted, the first launch is not an update and does not write the
    // rating record.
    EXPECT_FALSE(fs::exists(home.Ratings()));
    first.IncrementNumRatingRequestDisplay();
    first.IncrementNumRatingRequestAccepted();
  }
  {
    // The same version again is no update either, so the display and the acceptance from the first
    // run stay.
    auto same = home.Start("1.0.0");
    same.IncrementNumAppLaunches();
    EXPECT_EQ(same.GetNumRatingRequestDisplayForCurrentAppVersion(), 1);
    EXPECT_EQ(same.GetNumRatingRequestAcceptedForCurrentAppVersion(), 1);
  }
  auto updated = home.Start("1.1.0");
  updated.IncrementNumAppLaunches();
  // Launches are counted across versions, one in each of the three runs; only the rating counters
  // start again.
  EXPECT_EQ(updated.GetNumberAppLaunches(), 3);
  EXPECT_EQ(updated.RatingStats(), (RatingStatisticPersistence{0, 0}));
  // Read from the files as well, since a reset held only in memory would be undone by the next
  // start.
  EXPECT_EQ(ParseRatingStatisticPersistence(host::io::ReadFile(home.Ratings())), (RatingStatisticPersistence{0, 0}));
  EXPECT_EQ(ParseStatisticPersistence(host::io::ReadFile(home.Base())).LastLaunchAppVersion, "1.1.0");
}

TEST(Statistics, DamagedFilesStartTheCountersAgainAndAreReplacedOnTheNextChange) {
  auto base = host::io::ReadFile(Fixture("baseStatistics.dat"));
  auto ratings = host::io::ReadFile(Fixture("ratingStatistics.dat"));
  const std::pair<const char*, std::string> damages[] = {
      {"garbage", "\x00\x01\x02 not a record"},
      {"truncated", base.substr(0, base.size() - 9)},
      {"empty", ""},
      {"the other record", ratings},
  };
  for (auto& [what, bytes] : damages) {
    // A new folder for each case, so that the file repaired by one case does not help the next.
    Home home;
    host::io::WriteFileAtomic(home.Base(), bytes);
    auto stats = home.Start();
    EXPECT_EQ(stats.Stats(), StatisticPersistence{}) << what;
    stats.IncrementNumAppLaunches();
    // The first change writes a whole record again: one launch, no packs or games, and the version
    // of this run.
    EXPECT_EQ(ParseStatisticPersistence(host::io::ReadFile(home.Base())), (StatisticPersistence{1, 0, 0, "2.0.0"}))
        << what;
  }
  // The fixture itself is read as it was written.
  Home home;
  fs::copy_file(Fixture("baseStatistics.dat"), home.Base());
  fs::copy_file(Fixture("ratingStatistics.dat"), home.Ratings());
  // Started as the version the fixture names, so the launch is no update: 12 launches become 13
  // and the one acceptance stays.
  auto stats = home.Start("1.4.2");
  stats.IncrementNumAppLaunches();
  EXPECT_EQ(stats.GetNumberAppLaunches(), 13);
  EXPECT_EQ(stats.GetNumRatingRequestAcceptedForCurrentAppVersion(), 1);
}

TEST(Statistics, AFailedWriteKeepsTheCountInMemoryAndTheOldFile) {
  Home home;
  fs::create_directories(home.Ratings());  // a folder where the file goes: it cannot be replaced
  auto stats = home.Start();
  // A failed write must not reach the caller. The count still holds in memory for the rest of the
  // run.
  EXPECT_NO_THROW(stats.IncrementNumRatingRequestDisplay());
  EXPECT_EQ(stats.GetNumRatingRequestDisplayForCurrentAppVersion(), 1);
  EXPECT_TRUE(fs::is_directory(home.Ratings()));
}

// The rule asks only when a pack has been loaded, nothing was shown in this run, fewer than four
// displays were counted for the version and no request was accepted.
TEST(RatingRules, TheRuleNeedsAPackAndAllowsFourDisplaysPerVersionOncePerRun) {
  Home home;
  auto stats = home.Start();
  stats.IncrementNumAppLaunches();
  EXPECT_FALSE(RatingRules::ShouldDisplayRatingRequest(stats));  // no pack loaded yet
  stats.IncrementNbSamplePackLoaded();
  EXPECT_TRUE(RatingRules::ShouldDisplayRatingRequest(stats));
  for (int display = 1; display <= 5; ++display) {
    stats.SetDidDisplayRatingRequestThisSession(false);  // a new run
    bool allowed = RatingRules::ShouldDisplayRatingRequest(stats);
    // The count is read before it is raised: the fourth pass sees 3 and may ask, the fifth sees 4
    // and may not.
    EXPECT_EQ(allowed, display <= 4) << "display " << display;
    stats.IncrementNumRatingRequestDisplay();
    stats.SetDidDisplayRatingRequestThisSession(true);
    EXPECT_FALSE(RatingRules::ShouldDisplayRatingRequest(stats));
  }
  auto accepted = Home().Start();
  accepted.IncrementNbSamplePackLoaded();
  // One acceptance is enough to refuse, even with a pack loaded and nothing displayed yet.
  accepted.IncrementNumRatingRequestAccepted();
  EXPECT_FALSE(RatingRules::ShouldDisplayRatingRequest(accepted));
}

TEST(Statistics, TheInstanceBelongsToTheRunningHost) {
  // Outside the loop, so the second host finds the launch that the first one saved and counts on
  // to 2.
  rondix::test::TempDir home;
  for (int run = 1; run <= 2; ++run) {
    host::Host host(std::make_unique<host::SimulatedClock>());
    // The folders are set before Instance is first called under this host, so that its counters
    // come from the temporary folder.
    host::io::SetFolders(host::io::DefaultFolders(home.Path()));
    auto& stats = StatisticsImpl::Instance();
    EXPECT_EQ(&stats, &StatisticsImpl::Instance());
    stats.IncrementNumAppLaunches();
    EXPECT_EQ(stats.GetNumberAppLaunches(), run);
    EXPECT_EQ(stats.Stats().LastLaunchAppVersion, ApplicationVersion());
  }
}
