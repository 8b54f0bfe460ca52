/*
 * Turns the catalogue's packs into playable lessons and serves them by pack, by id or as the
 * successor of another lesson. The whole set is built on construction and again at each
 * configuration update, with both maps sharing the same lesson objects. On the way, step times
 * snap to the pack's beat and each step's inputs are reduced to the pads that need a tap.
 */
#include "app/lessons/LessonRepository.h"

#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>
#include <cmath>

namespace GorrinScripts::Lessons {

namespace {

LessonPtr Extractlesson(const RemoteConfig::LessonRaw& lessonRaw, int index, int bpm) {
  static const std::vector<RemoteConfig::LessonStepRaw> noSteps;
  auto lesson = std::make_shared<Lesson>();
  lesson->Steps = LessonRepositoryImpl::ExtractLessonSteps(lessonRaw.Steps ? *lessonRaw.Steps : noSteps, bpm);
  lesson->LessonId = lessonRaw.LessonId.value_or("");
  lesson->SamplePackId = lessonRaw.SamplePackId.value_or("");
  lesson->TotalTime = lessonRaw.TotalTime;
  lesson->Index = index;
  return lesson;
}

std::vector<LessonPtr> ExtractLessonList(const std::vector<RemoteConfig::LessonRaw>& lessonsRaw, int bpm) {
  std::vector<LessonPtr> lessons;
  lessons.reserve(lessonsRaw.size());
  int index = 1;
  for (const auto& raw : lessonsRaw) lessons.push_back(Extractlesson(raw, index++, bpm));
  return lessons;
}

}  // namespace

// Pads go in groups of four from 36: 36 to 39 give group 0, 40 to 43 give group 1.
int LessonRepositoryImpl::ConvertMidiToGroupId(int midi) { return (midi - 36) / 4; }

LessonRepositoryImpl::LessonRepositoryImpl(CatalogueConfigManager* catalogueConfigManager)
    : _catalogueConfigManager(catalogueConfigManager) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(catalogueConfigManager);
  UpdateLessons();
  _configUpdate = _catalogueConfigManager->OnConfigUpdate().Subscribe([this] { UpdateLessons(); });
}

float LessonRepositoryImpl::SanitizeTime(float time, int bpm) {
  const float beat = 60.0f / static_cast<float>(bpm);
  // The count of beats stays a float: a time from the catalogue too far for an int must not wrap around.
  const float n = std::floor((beat * 0.5f + time) / beat);
  return beat * n;
}

std::vector<LessonStep> LessonRepositoryImpl::ExtractLessonSteps(
    const std::vector<RemoteConfig::LessonStepRaw>& lessonStepsRaw, int packBpm) {
  std::vector<LessonStep> steps;
  steps.reserve(lessonStepsRaw.size());
  for (const auto& raw : lessonStepsRaw) {
    LessonStep step;
    if (raw.InputInfos) {
      for (const auto& input : *raw.InputInfos)
        if (input.ActiveState) step.MidiIds.push_back(input.MidiId);
      // A pad that ends where another of its group starts, or where an earlier ending pad of its group was
      // kept, is stopped by that tap: it needs none of its own.
      for (const auto& input : *raw.InputInfos) {
        if (input.ActiveState) continue;
        const int group = ConvertMidiToGroupId(input.MidiId);
        // Starting pads are all in the list by now, so the order of the inputs cannot hide one.
        // With 40 starting and 41, 44 and 45 ending, 41 falls to 40, 44 is kept, and 45 falls to
        // 44.
        if (std::none_of(step.MidiIds.begin(), step.MidiIds.end(),
                         [&](int m) { return ConvertMidiToGroupId(m) == group; }))
          step.MidiIds.push_back(input.MidiId);
      }
    }
    step.Time = SanitizeTime(raw.Time, packBpm);
    steps.push_back(std::move(step));
  }
  return steps;
}

void LessonRepositoryImpl::UpdateLessons() {
  const auto& packs = _catalogueConfigManager->GetSamplePackConfig();
  _lessonsBySamplePackId.clear();
  _lessonsById.clear();
  for (const auto& pack : packs) {
    const std::string packId = pack.id.value_or("");
    std::vector<LessonPtr> lessons;
    if (pack.lessons) lessons = ExtractLessonList(*pack.lessons, pack.bpm);
    if (!_lessonsBySamplePackId.emplace(packId, lessons).second)
      throw host::FormatError("The catalogue repeats the pack id " + packId);
    // Lesson ids must be unique across all packs, not just within one, because they share a single
    // map.
    for (const auto& lesson : lessons)
      if (!_lessonsById.emplace(lesson->LessonId, lesson).second)
        throw host::FormatError("The catalogue repeats the lesson id " + lesson->LessonId);
  }
}

// The list is returned by value, so it survives a later rebuild. A pack without lessons gives an
// empty list; only an unknown id throws.
std::vector<LessonPtr> LessonRepositoryImpl::GetLessonsForSamplePack(const std::string& samplePackId) const {
  auto it = _lessonsBySamplePackId.find(samplePackId);
  if (it == _lessonsBySamplePackId.end())
    throw host::ArgumentError("No sample pack with lessons has the id " + samplePackId);
  return it->second;
}

LessonPtr LessonRepositoryImpl::GetLessonForId(const std::string& lessonId) const {
  auto it = _lessonsById.find(lessonId);
  if (it == _lessonsById.end()) throw host::ArgumentError("No lesson has the id " + lessonId);
  return it->second;
}

LessonPtr LessonRepositoryImpl::GetNextLesson(const Lesson& actualLesson) const {
  auto it = _lessonsBySamplePackId.find(actualLesson.SamplePackId);
  if (it == _lessonsBySamplePackId.end())
    throw host::ArgumentError("No sample pack with lessons has the id " + actualLesson.SamplePackId);
  const auto& lessons = it->second;
  const int count = static_cast<int>(lessons.size());
  // Ranks start at 1, so a lesson's rank is already the position of the one after it. In a pack of
  // five, rank 2 yields the third lesson and rank 5 yields null.
  if (actualLesson.Index >= 1 && actualLesson.Index <= count - 1) return lessons[actualLesson.Index];
  return nullptr;
}

}  // namespace GorrinScripts::Lessons
