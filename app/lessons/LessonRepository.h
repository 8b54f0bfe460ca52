#pragma once
// The lessons of every pack, built from the catalogue's lesson records and rebuilt whenever the catalogue
// changes. Main thread.
#include "app/lessons/Lesson.h"
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "host/core/Event.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace GorrinScripts::Lessons {

class LessonRepository {
 public:
  virtual ~LessonRepository() = default;
  // In Index order; empty for a pack without lessons. ArgumentError for a pack the catalogue does not hold.
  virtual std::vector<LessonPtr> GetLessonsForSamplePack(const std::string& samplePackId) const = 0;
  // ArgumentError for an id no lesson has.
  virtual LessonPtr GetLessonForId(const std::string& lessonId) const = 0;
  // The lesson one Index higher in the same pack; null after the last. ArgumentError for an unknown pack.
  virtual LessonPtr GetNextLesson(const Lesson& actualLesson) const = 0;
};

class LessonRepositoryImpl final : public LessonRepository {
 public:
  // Builds at once and again on every configuration update; the manager must outlive this.
  explicit LessonRepositoryImpl(CatalogueConfigManager* catalogueConfigManager);

  std::vector<LessonPtr> GetLessonsForSamplePack(const std::string& samplePackId) const override;
  LessonPtr GetLessonForId(const std::string& lessonId) const override;
  LessonPtr GetNextLesson(const Lesson& actualLesson) const override;

  // The group of four pads a note belongs to: 36 to 39 are group 0.
  static int ConvertMidiToGroupId(int midi);
  // The nearest whole beat of the tempo; half-way goes to the later beat.
  static float SanitizeTime(float time, int bpm);
  // Started pads first, then each ending pad whose group of four has no pad in the list yet.
  static std::vector<LessonStep> ExtractLessonSteps(const std::vector<RemoteConfig::LessonStepRaw>& lessonStepsRaw,
                                                    int packBpm);

 private:
  // A repeated pack or lesson id stops the rebuild with a FormatError; what was added before it stays.
  void UpdateLessons();

  CatalogueConfigManager* _catalogueConfigManager;
  std::unordered_map<std::string, std::vector<LessonPtr>> _lessonsBySamplePackId;
  std::unordered_map<std::string, LessonPtr> _lessonsById;
  host::Subscription _configUpdate;
};

}  // namespace GorrinScripts::Lessons
