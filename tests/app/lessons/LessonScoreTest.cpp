/*
 * Checks how lesson progress is kept through wins, restarts, damaged files and failed saves.
 * Progress is one number per pack, the index of its last unlocked lesson, stored as JSON under the
 * pack id; unlocked, succeeded and best score follow from it unless the unlock-all switch is on. A
 * test owns a Progress with its own folders, and each Open makes a new manager over the same file,
 * as a restart would.
 */
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/score/LessonScoreUtils.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace GorrinScripts::Score;
using GorrinScripts::Lessons::Lesson;
namespace fs = std::filesystem;

namespace {

Lesson L(const std::string& pack, int index) { return Lesson{{}, pack + "_" + std::to_string(index), pack, 8, index}; }

// The folder is declared before the host and so outlives it; the constructor points file access at
// it before Open can read.
struct Progress {
  rondix::test::TempDir home;
  host::Host host;
  Progress() { host::io::SetFolders({home / "data", home / "cache", home / "assets"}); }
  fs::path File() const { return home / "data" / "lesson_score_v1"; }
  std::unique_ptr<LessonScoreManagerImpl> Open() {
    return std::make_unique<LessonScoreManagerImpl>(std::make_unique<LessonScoreStorageFile>("v1"));
  }
  std::string Stored() const { return host::io::ReadFile(File()); }
};

}  // namespace

// A pack without an entry counts as 1, and asking about it creates no file.
TEST(LessonScore, AFirstStartOpensOnlyTheFirstLessonAndWritesNothing) {
  Progress p;
  auto scores = p.Open();
  EXPECT_TRUE(scores->IsLessonUnlocked(L("a", 1)));
  EXPECT_FALSE(scores->IsLessonUnlocked(L("a", 2)));
  EXPECT_EQ(scores->GetBestScoreForLesson(L("a", 1)), 0);
  EXPECT_FALSE(scores->IsLessonSucceed(L("a", 1)));
  EXPECT_EQ(scores->GetIndexOfLastUnlockedLesson("a"), 1);
  EXPECT_FALSE(fs::exists(p.File()));
  EXPECT_EQ(LessonScoreStorageFile("v1").StoredFilePath().filename(), "lesson_score_v1");
}

// Winning lesson n raises the number to n + 1 if that is higher. Lessons are unlocked up to the
// number and succeeded below it: with b at 3, lessons 1 and 2 are won and 3 is only open.
TEST(LessonScore, WinsOpenTheNextLessonAndOnlyEverRaiseIt) {
  Progress p;
  auto scores = p.Open();
  // Lesson 2 won first (with every lesson unlocked): lessons 1 to 3 open, 1 and 2 succeeded.
  scores->SetLessonCleared(L("b", 2));
  scores->SetLessonCleared(L("a", 1));
  EXPECT_EQ(p.Stored(), R"({"b":3,"a":2})");
  for (int i : {1, 2, 3}) EXPECT_TRUE(scores->IsLessonUnlocked(L("b", i))) << i;
  EXPECT_FALSE(scores->IsLessonUnlocked(L("b", 4)));
  EXPECT_TRUE(scores->IsLessonSucceed(L("b", 1)));
  EXPECT_TRUE(scores->IsLessonSucceed(L("b", 2)));
  EXPECT_FALSE(scores->IsLessonSucceed(L("b", 3)));

  // With the file gone, any write would show by bringing it back.
  fs::remove(p.File());
  scores->SetLessonCleared(L("b", 1));  // lower than what is held: nothing changes, nothing is written
  EXPECT_FALSE(fs::exists(p.File()));
  // The number may pass the last lesson: without the 6, lesson 5 would count as open but not won.
  scores->SetLessonCleared(L("b", 5));  // the last of five: all five won
  EXPECT_EQ(p.Stored(), R"({"b":6,"a":2})");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(scores->GetBestScoreForLesson(L("b", i)), 1) << i;

  // Read back in the file's order, new packs after.
  auto again = p.Open();
  EXPECT_EQ(again->GetIndexOfLastUnlockedLesson("b"), 6);
  again->SetLessonCleared(L("c", 1));
  EXPECT_EQ(p.Stored(), R"({"b":6,"a":2,"c":2})");
}

TEST(LessonScore, TheUnlockAllSwitchOpensEverythingForTheRunOnly) {
  Progress p;
  auto scores = p.Open();
  scores->SetLessonCleared(L("a", 1));
  scores->AdminSetLockState(true);
  EXPECT_TRUE(scores->IsLessonUnlocked(L("a", 4)));
  EXPECT_EQ(scores->GetBestScoreForLesson(L("z", 9)), 1);
  EXPECT_TRUE(scores->IsLessonSucceed(L("a", 3)));
  // The switch changes the answers, not the number held, so turning it off restores the locks.
  EXPECT_EQ(scores->GetIndexOfLastUnlockedLesson("a"), 2);
  scores->AdminSetLockState(false);
  EXPECT_FALSE(scores->IsLessonUnlocked(L("a", 4)));
  EXPECT_EQ(scores->GetBestScoreForLesson(L("a", 2)), 0);
  EXPECT_EQ(p.Stored(), R"({"a":2})");
  EXPECT_FALSE(p.Open()->IsLessonUnlocked(L("a", 3)));
}

// One bad entry spoils the whole file: with a at 2 and b as the text "3", a still starts again at
// 1. The other samples are cut short, not an object, not a whole number, too large for 32 bits or
// not UTF-8.
TEST(LessonScore, AnUnreadableFileIsSetAsideAndNeverWrittenOver) {
  for (const std::string& damaged :
       std::vector<std::string>{"{\"a\":", "null", "[2]", R"({"a":2,"b":"3"})", R"({"a":2.5})", R"({"a":99999999999})",
                                std::string("\xff\xfe", 2)}) {
    SCOPED_TRACE(damaged);
    Progress p;
    host::io::WriteFileAtomic(p.File(), damaged);
    // This takes the plain name, so the damaged file has to go to the next one, ending in
    // .unreadable.1.
    host::io::WriteFileAtomic(p.File().string() + ".unreadable", "an older one");
    auto scores = p.Open();
    EXPECT_EQ(scores->GetIndexOfLastUnlockedLesson("a"), 1);
    EXPECT_FALSE(fs::exists(p.File()));
    EXPECT_EQ(host::io::ReadFile(p.File().string() + ".unreadable"), "an older one");
    EXPECT_EQ(host::io::ReadFile(p.File().string() + ".unreadable.1"), damaged);
    scores->SetLessonCleared(L("a", 1));
    EXPECT_EQ(p.Stored(), R"({"a":2})");
  }
}

TEST(LessonScore, AFailedSaveKeepsTheProgressOfTheRun) {
  Progress p;
  auto scores = p.Open();
  fs::create_directories(p.home / "data");
  fs::create_directories(p.File());  // the atomic replacement cannot put a file over a folder
  scores->SetLessonCleared(L("a", 1));
  EXPECT_TRUE(scores->IsLessonUnlocked(L("a", 2)));
  EXPECT_FALSE(scores->SaveProgress()) << "the disk still refuses";
  EXPECT_TRUE(scores->IsLessonUnlocked(L("a", 2)));
  // The win is still held in memory; with the empty folder out of the way, SaveProgress can write
  // it.
  fs::remove(p.File());
  EXPECT_TRUE(scores->SaveProgress()) << "written once the disk takes it, without another win";
  EXPECT_EQ(p.Stored(), R"({"a":2})");
  EXPECT_TRUE(p.Open()->IsLessonUnlocked(L("a", 2)));
  scores->SetLessonCleared(L("a", 2));
  EXPECT_EQ(p.Stored(), R"({"a":3})");
  EXPECT_TRUE(scores->SaveProgress());
}

TEST(LessonScore, OneIsEnoughToSucceed) {
  struct Case {
    float score;
    bool enough;
  } cases[] = {{1.0f, true}, {1.0000005f, true}, {0.999999f, false}, {0.0f, false}, {2.0f, false}};
  for (const auto& c : cases) EXPECT_EQ(LessonScoreUtils::IsScoreEnoughToSucceed(c.score), c.enough) << c.score;
}
