/*
 * Checks how raw pack records become lessons: which pads a step asks for, how its time is snapped
 * to the beat, and how lessons are found by id, by pack and by succession. The tests fill a
 * FixedCatalogue and build a repository over a pointer to it, so the catalogue is declared first
 * and outlives the repository. The records are read at construction and again when the catalogue
 * raises its update, which the last test uses to swap them.
 */
#include "app/lessons/LessonRepository.h"
#include "host/core/Errors.h"
#include "tests/app/lessons/LessonFixture.h"

#include <gtest/gtest.h>

using namespace rondix::test;
using namespace GorrinScripts::RemoteConfig;

namespace {

LessonStepRaw Step(float time, std::vector<LessonStepInputRaw> inputs) { return {std::move(inputs), time}; }

LessonRaw RawLesson(std::string id, std::string packId, std::vector<LessonStepRaw> steps, float total = 8) {
  return {std::move(id), std::move(packId), total, std::move(steps)};
}

PackRaw Pack(std::string id, int bpm, std::optional<std::vector<LessonRaw>> lessons) {
  PackRaw pack;
  pack.id = std::move(id);
  pack.bpm = bpm;
  pack.lessons = std::move(lessons);
  return pack;
}

}  // namespace

// In each input, true marks a started pad and false an ending one. For 38 ending and 41 started,
// 41 goes in first, then 38, as 41 is of another group; beside a started 37, 38 is dropped.
// Started pads are not merged, so 50 twice stays twice.
TEST(LessonRepository, StepsTapStartedPadsAndTheEndingPadsNoStartCovers) {
  struct Case {
    const char* name;
    std::vector<LessonStepInputRaw> inputs;
    std::vector<int> notes;
  } cases[] = {
      {"an ending pad beside a started one of its group", {{37, true}, {38, false}}, {37}},
      {"started pads first, then ending ones of other groups", {{38, false}, {41, true}}, {41, 38}},
      {"an ending pad covered by an earlier ending one", {{36, false}, {37, false}}, {36}},
      {"ending pads of different groups", {{83, false}, {36, false}, {44, false}}, {83, 36, 44}},
      {"a pad started twice", {{50, true}, {50, true}}, {50, 50}},
      {"no inputs", {}, {}},
  };
  std::vector<LessonStepRaw> steps;
  for (const auto& c : cases) steps.push_back(Step(0, c.inputs));
  FixedCatalogue catalogue({Pack("p", 120, std::vector{RawLesson("l", "p", steps)})});
  GorrinScripts::Lessons::LessonRepositoryImpl repository(&catalogue);
  auto lesson = repository.GetLessonForId("l");
  // Step i answers case i, which holds only if the step without inputs is kept too.
  ASSERT_EQ(lesson->Steps.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lesson->Steps[i].MidiIds, cases[i].notes) << cases[i].name;
}

// A beat lasts 60 / bpm seconds. At 120 that is 0.5 s, so 1.26 s is 2.52 beats, rounds to 3 and
// gives 1.5 s; 0.25 s is exactly half a beat and goes up to 0.5 s.
TEST(LessonRepository, StepTimesSnapToTheNearestBeat) {
  struct Case {
    int bpm;
    float raw;
    float snapped;
  } cases[] = {
      {120, 1.26f, 1.5f},
      {120, 0.74f, 0.5f},
      {120, 0.25f, 0.5f},
      {120, 0.2499f, 0},
      {90, 1.0f, 1.3333334f},
      {120, -0.26f, -0.5f},
      {140, 3.4285715f, 3.4285715f},
      // Beyond the range of a whole count of beats a far step stays far, never wrapping to a negative time.
      {120, 3e9f, 3e9f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(GorrinScripts::Lessons::LessonRepositoryImpl::SanitizeTime(c.raw, c.bpm), c.snapped)
        << c.bpm << " bpm, " << c.raw << " s";
  // The pack's own tempo is the one used; the total time is left as it is.
  FixedCatalogue catalogue({Pack("p", 90, std::vector{RawLesson("l", "p", {Step(1.0f, {{36, true}})}, 7.7f)})});
  // At a tempo of 120 the step would stay at 1 s, and at 90 a snapped total would become 8 s, so
  // both checks can tell the difference.
  GorrinScripts::Lessons::LessonRepositoryImpl repository(&catalogue);
  EXPECT_FLOAT_EQ(repository.GetLessonForId("l")->Steps[0].Time, 1.3333334f);
  EXPECT_FLOAT_EQ(repository.GetLessonForId("l")->TotalTime, 7.7f);
}

TEST(LessonRepository, LessonsByPackInOrderAndTheirSuccessors) {
  auto one = Step(0, {{36, true}});
  FixedCatalogue catalogue({
      Pack("a", 120,
           std::vector{RawLesson("a1", "a", {one}), RawLesson("a2", "a", {one}), RawLesson("a3", "a", {one})}),
      Pack("solo", 100, std::vector{RawLesson("s1", "solo", {one})}),
      Pack("none", 100, std::nullopt),
  });
  GorrinScripts::Lessons::LessonRepositoryImpl repository(&catalogue);
  auto a = repository.GetLessonsForSamplePack("a");
  ASSERT_EQ(a.size(), 3u);
  // Index counts from 1 by place in the pack; the raw record carries none.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i]->Index, i + 1);
  EXPECT_EQ(a[0]->LessonId, "a1");
  EXPECT_EQ(a[2]->SamplePackId, "a");
  // Shared pointers compare by identity: the successor is the very object in the pack's list.
  EXPECT_EQ(repository.GetNextLesson(*a[0]), a[1]);
  EXPECT_EQ(repository.GetNextLesson(*a[2]), nullptr);
  EXPECT_EQ(repository.GetNextLesson(*repository.GetLessonForId("s1")), nullptr);
  EXPECT_TRUE(repository.GetLessonsForSamplePack("none").empty());

  EXPECT_THROW(repository.GetLessonsForSamplePack("missing"), host::ArgumentError);
  EXPECT_THROW(repository.GetLessonForId("missing"), host::ArgumentError);
  auto stray = *a[0];
  stray.SamplePackId = "missing";
  EXPECT_THROW(repository.GetNextLesson(stray), host::ArgumentError);
}

TEST(LessonRepository, RebuildsOnEveryCatalogueUpdate) {
  auto one = Step(0, {{36, true}});
  FixedCatalogue catalogue({Pack("a", 120, std::vector{RawLesson("a1", "a", {one})})});
  GorrinScripts::Lessons::LessonRepositoryImpl repository(&catalogue);
  auto before = repository.GetLessonsForSamplePack("a");

  // The same ids again, with another step: new lessons, and the old ones stay as they were for their holders.
  catalogue.packs = {Pack("a", 120, std::vector{RawLesson("a1", "a", {Step(0, {{40, true}})})}),
                     Pack("b", 120, std::vector{RawLesson("b1", "b", {one})})};
  catalogue.update.Raise();
  auto after = repository.GetLessonForId("a1");
  EXPECT_NE(after, before[0]);
  EXPECT_EQ(after->Steps[0].MidiIds, std::vector<int>{40});
  EXPECT_EQ(before[0]->Steps[0].MidiIds, std::vector<int>{36});
  EXPECT_EQ(repository.GetLessonsForSamplePack("b").size(), 1u);

  // A repeated lesson id stops the rebuild there; what came before it is held.
  ExpectEscapedErrors(1);
  catalogue.packs = {Pack("c", 120, std::vector{RawLesson("c1", "c", {one})}),
                     Pack("d", 120, std::vector{RawLesson("c1", "d", {one})}), Pack("e", 120, std::nullopt)};
  catalogue.update.Raise();
  EXPECT_EQ(repository.GetLessonForId("c1")->SamplePackId, "c");
  // Pack d is held with its lesson although the id c1 still leads to pack c.
  EXPECT_EQ(repository.GetLessonsForSamplePack("d").size(), 1u);
  // Pack e was never reached, so it is unknown and throws, where a pack that was read without
  // lessons gives an empty list.
  EXPECT_THROW(repository.GetLessonsForSamplePack("e"), host::ArgumentError);
  // A stopped rebuild does not fall back on the earlier records: pack a is gone.
  EXPECT_THROW(repository.GetLessonsForSamplePack("a"), host::ArgumentError);
}
