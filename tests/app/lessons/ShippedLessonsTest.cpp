// Every lesson the application ships, played through the performer on the lesson clock as the pad screen
// drives it.
#include "app/lessons/LessonRepository.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/packs/catalogue/LocalContentAsset.h"
#include "tests/app/lessons/LessonFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rondix::test;
using GorrinScripts::RemoteConfig::PackRaw;

namespace {

const std::filesystem::path kContent = RONDIX_CONTENT_DIR;

// Every file request fails on the spot and nothing counts as stored, so a game built on this can
// take its lessons only from what is loaded from disk as the local configuration. The using
// declaration keeps the base's other overloads of RequestFilePath visible, which the override
// would hide.
struct NoFiles final : Quv::Kit::QuvFiles::IQuvFilesManager {
  using IQuvFilesManager::RequestFilePath;
  void RequestFilePath(const std::string&, Quv::Kit::QuvFiles::FileDownloaded, Quv::Kit::QuvFiles::FileFailed onFail,
                       size_t) override {
    onFail(QUV::Kit::BaseKit::Network::RequestError{});
  }
  void RemoveFileLocally(const std::string&) override {}
  bool IsFileStoredLocally(const std::string&) const override { return false; }
};

// The game with the shipped catalogue taken in, as the loading sequence does.
struct ShippedGame : LessonGame {
  // Declaration order matters here: members are built from top to bottom, the catalogue receives
  // the address of files, and lessons receives the catalogue. Swapping them would hand out the
  // address of an object not yet built.
  NoFiles files;
  GorrinScripts::CatalogueConfigManagerImpl catalogue;
  GorrinScripts::Lessons::LessonRepositoryImpl lessons;

  explicit ShippedGame(const std::filesystem::path& home)
      : LessonGame(home), catalogue(&files, "1.0.0"), lessons(TakeInShipped(catalogue)) {}
  // Returns the pointer it was given, so the shipped configuration can be taken in inside the
  // initialiser list, before the repository is constructed on top of it.
  static GorrinScripts::CatalogueConfigManagerImpl* TakeInShipped(GorrinScripts::CatalogueConfigManagerImpl& c) {
    auto asset = GorrinScripts::LocalContent::LocalContentAsset::Load(kContent / "embedded");
    c.SetLocalConfig(asset.LocalConfig, asset.LocalConfigId);
    return &c;
  }
  // Seconds per beat from the tempo of the lesson's pack: at 120 beats a minute this gives 60 /
  // 120 = 0.5. The lesson must belong to a pack of the held catalogue, since the found pack is
  // used without a test for a miss.
  float Beat(const Lesson& lesson) const {
    const auto& packs = catalogue.GetSamplePackConfig();
    auto pack = std::find_if(packs.begin(), packs.end(), [&](const PackRaw& p) { return p.id == lesson.SamplePackId; });
    return 60.0f / static_cast<float>(pack->bpm);
  }
  // As the pad screen starts a lesson: an 8-beat loop and a 2-beat window.
  void Start(const LessonPtr& lesson) {
    const float beat = Beat(*lesson);
    // Cleared before loading, because the callers read the first step's hints from this list as
    // soon as Start returns and must not see those of an earlier lesson.
    hints.clear();
    performer->LoadLesson(lesson, 8 * beat, LessonConst::tapTimeInBeat * beat);
    performer->PrepareLesson();
  }
  // Taps the first step's pads, which the grid held back, and runs the clock to the second step.
  void StartAndReachSecondStep(const LessonPtr& lesson) {
    Start(lesson);
    // Walks a copy, so that hints added to the list in response to a tap cannot disturb the
    // iteration.
    for (const auto& hint : std::vector(hints)) performer->SampleClicked(hint.MidiId);
  }
};

constexpr double Frame = 1.0 / 60;

// Taps each pad that a hint announces on the last frame before it is due, in due order, and returns the taps.
int PlayPerfectly(ShippedGame& g, const LessonPtr& lesson) {
  g.Start(lesson);
  int taps = 0;
  std::vector<LessonInputData> pending;
  // The exchange empties g.hints before the taps, so hints announced during them are kept for the
  // main loop.
  for (const auto& hint : std::exchange(g.hints, {})) {
    // Hints of the first step carry zero in their other three fields, as there is no clock to be
    // due on until these pads are tapped.
    EXPECT_EQ(hint, (LessonInputData{hint.MidiId, 0, 0, 0}));
    ++taps;
    g.performer->SampleClicked(hint.MidiId);
  }
  EXPECT_TRUE(g.performer->IsLessonStarted());
  // The limit of one second past the lesson's total time stops the loop if no ending is ever
  // reported; the caller's check on endings then fails instead of the test hanging.
  while (g.endings.empty() && g.performer->GetCurrentLessonTime() <= lesson->TotalTime + 1) {
    for (auto& hint : std::exchange(g.hints, {})) pending.push_back(hint);
    // Hints may arrive over several frames, so the whole list is sorted again by due time. Pads
    // due together are ordered by MidiId, which keeps the taps of a chord the same from run to
    // run.
    std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
      return a.TimeToInput != b.TimeToInput ? a.TimeToInput < b.TimeToInput : a.MidiId < b.MidiId;
    });
    const double t = g.performer->GetCurrentLessonTime();
    // The extra half frame keeps rounding from deciding on which side of the due time the tap
    // falls. For a pad due at 2.600 s the limit is 2.575 s: the frame at 2.567 s waits, the one at
    // 2.583 s taps. The inner loop lets all pads of a chord go in the same frame.
    while (!pending.empty() && t + 1.5 * Frame > pending.front().TimeToInput) {
      // Copied, because the erase below would leave a reference to the front pointing at the next
      // hint or at nothing.
      const LessonInputData hint = pending.front();
      pending.erase(pending.begin());
      // The ring shows its tapping phase now.
      EXPECT_GE(t, hint.TimeToInput - hint.TapThreshold - 1e-4) << "pad " << hint.MidiId;
      ++taps;
      g.performer->SampleClicked(hint.MidiId);
    }
    g.sim.Frame(Frame);
  }
  EXPECT_TRUE(pending.empty() && g.hints.empty());
  return taps;
}

// Counts pads, not steps: a step of two pads followed by a step of one gives 3. It is compared
// with the taps made, so a hint that is missing or repeated shows up.
size_t NotesOf(const Lesson& lesson) {
  size_t notes = 0;
  for (const auto& step : lesson.Steps) notes += step.MidiIds.size();
  return notes;
}

}  // namespace

TEST(ShippedLessons, APerfectPlayerWinsEveryLessonOfEveryPack) {
  TempDir home;
  ShippedGame g(home.Path());
  const auto& packs = g.catalogue.GetSamplePackConfig();
  ASSERT_EQ(packs.size(), 6u);
  for (const auto& pack : packs) {
    auto lessons = g.lessons.GetLessonsForSamplePack(*pack.id);
    EXPECT_EQ(lessons.size(), 5u) << *pack.id;
    for (const auto& lesson : lessons) {
      SCOPED_TRACE(lesson->LessonId);
      // One game serves all packs, so endings and reports are emptied before each lesson to make
      // the counts of exactly one meaningful.
      g.endings.clear();
      g.sender->reports.clear();
      const int taps = PlayPerfectly(g, lesson);
      ASSERT_EQ(g.endings.size(), 1u);
      EXPECT_EQ(g.endings[0].endReason, LessonEndReason::Win);
      EXPECT_EQ(g.endings[0].lesson, lesson);
      EXPECT_EQ(static_cast<size_t>(taps), NotesOf(*lesson));
      ASSERT_EQ(g.sender->reports.size(), 1u);
      EXPECT_EQ(g.sender->reports[0].second,
                R"({"lesson_id":")" + lesson->LessonId + R"(","pack_id":")" + *pack.id + R"(","score":"success"})");
    }
  }
}

TEST(ShippedLessons, TheFirstLessonOfEachPackIsLostInEachWayAndLeft) {
  TempDir home;
  ShippedGame g(home.Path());
  enum class Way { TapTheNextPadAtOnce, TapNothing, TapAnotherPad, Leave };
  struct Case {
    Way way;
    LessonEndReason end;
    LessonFailReason fail;
  } cases[] = {
      {Way::TapTheNextPadAtOnce, LessonEndReason::Lose, LessonFailReason::TooEarly},
      {Way::TapNothing, LessonEndReason::Lose, LessonFailReason::TooLate},
      {Way::TapAnotherPad, LessonEndReason::Lose, LessonFailReason::WrongPad},
      {Way::Leave, LessonEndReason::Leave, LessonFailReason::None},
  };
  for (const auto& pack : g.catalogue.GetSamplePackConfig()) {
    const LessonPtr lesson = g.lessons.GetLessonsForSamplePack(*pack.id).front();
    ASSERT_GE(lesson->Steps.size(), 2u);
    const auto& second = lesson->Steps[1];
    for (const auto& c : cases) {
      SCOPED_TRACE(lesson->LessonId + " way " + std::to_string(static_cast<int>(c.way)));
      g.endings.clear();
      g.StartAndReachSecondStep(lesson);
      const double started = g.sim.host.Time().time;
      // Stops 0.1 s before the second step's window opens. With a beat of 0.5 s, a window of two
      // beats and a step at 4 s, that is 4 - 1 - 0.1 = 2.9 s, so a tap on the right pad here is
      // still too early.
      g.Play(second.Time - LessonConst::tapTimeInBeat * g.Beat(*lesson) - 0.1);
      ASSERT_TRUE(g.endings.empty());
      // Finds the lowest pad from 36 up that the second step does not use: for a step of 36 and 37
      // it is 38.
      int other = 36;
      while (std::count(second.MidiIds.begin(), second.MidiIds.end(), other)) ++other;
      switch (c.way) {
        case Way::TapTheNextPadAtOnce:
          g.performer->SampleClicked(second.MidiIds.front());
          break;
        case Way::TapNothing:
          g.Play(second.Time);
          break;
        case Way::TapAnotherPad:
          g.performer->SampleClicked(other);
          break;
        case Way::Leave:
          g.performer->StopAndUnloadLesson();
          break;
      }
      ASSERT_EQ(g.endings.size(), 1u);
      EXPECT_EQ(g.endings[0].endReason, c.end);
      EXPECT_EQ(g.endings[0].failReason, c.fail);
      EXPECT_FALSE(g.performer->IsLessonLoaded());
      // An untouched step must be lost at its due time, counted from the taps that started the
      // clock, give or take two frames or about 0.033 s.
      if (c.way == Way::TapNothing) EXPECT_NEAR(g.sim.host.Time().time - started, second.Time, 2 * Frame);
    }
  }
}

// The inner block destroys the first game and its scores before the second pair is built on the
// same home directory, so what the second pair knows must have come from disk. Both score stores
// use the name "v1"; a different name would not show that progress was kept.
TEST(ShippedLessons, ProgressOutlivesARestart) {
  TempDir home;
  {
    ShippedGame g(home.Path());
    GorrinScripts::Score::LessonScoreManagerImpl scores(
        std::make_unique<GorrinScripts::Score::LessonScoreStorageFile>("v1"));
    // As the pad screen records a win.
    auto record = g.performer->LessonStopped().Subscribe([&](const LessonPtr& lesson, const LessonResult& result) {
      if (result.endReason == LessonEndReason::Win) scores.SetLessonCleared(*lesson);
    });
    auto lessons = g.lessons.GetLessonsForSamplePack("city_trap");
    EXPECT_FALSE(scores.IsLessonUnlocked(*lessons[1]));
    PlayPerfectly(g, lessons[0]);
    EXPECT_TRUE(scores.IsLessonUnlocked(*lessons[1]));
  }
  ShippedGame g(home.Path());
  GorrinScripts::Score::LessonScoreManagerImpl scores(
      std::make_unique<GorrinScripts::Score::LessonScoreStorageFile>("v1"));
  auto lessons = g.lessons.GetLessonsForSamplePack("city_trap");
  EXPECT_TRUE(scores.IsLessonSucceed(*lessons[0]));
  EXPECT_TRUE(scores.IsLessonUnlocked(*lessons[1]));
  EXPECT_FALSE(scores.IsLessonSucceed(*lessons[1]));
  EXPECT_FALSE(scores.IsLessonUnlocked(*lessons[2]));
  // No lesson of this pack was played here, so the 1 does not come from the win recorded above.
  EXPECT_EQ(scores.GetIndexOfLastUnlockedLesson("iron_techno"), 1);
}
