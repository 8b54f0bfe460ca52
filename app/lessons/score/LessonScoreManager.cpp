/*
 * Keeps one number per pack, the highest open Index, and derives from it which lessons are open
 * and which are won. The list is read from the storage at construction, searched through Find and
 * raised by SetLessonCleared, which then has SaveProgress write it whole. The unlock-all switch
 * overrides the open and won answers but leaves the list as it is.
 */
#include "app/lessons/score/LessonScoreManager.h"

#include "app/lessons/score/LessonScoreUtils.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace GorrinScripts::Score {

LessonScoreManagerImpl::LessonScoreManagerImpl(std::unique_ptr<LessonScoreStorage> storage)
    : _storage(std::move(storage)) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_storage);
  _unlockedLessons = _storage->GetStoredDatas();
}

// Null for a pack without progress. The pointer leads into the vector, so it must not be kept past
// the next SetLessonCleared, which may add an entry.
const int* LessonScoreManagerImpl::Find(const std::string& samplePackId) const {
  auto it = std::find_if(_unlockedLessons.begin(), _unlockedLessons.end(),
                         [&](const auto& entry) { return entry.first == samplePackId; });
  return it == _unlockedLessons.end() ? nullptr : &it->second;
}

void LessonScoreManagerImpl::SetLessonCleared(const Lessons::Lesson& lesson) {
  // Winning lesson 3 stores 4. Winning lesson 2 again then gives 3, which is not above 4, so
  // nothing changes and nothing is written.
  const int opened = lesson.Index + 1;
  auto it = std::find_if(_unlockedLessons.begin(), _unlockedLessons.end(),
                         [&](const auto& entry) { return entry.first == lesson.SamplePackId; });
  if (it == _unlockedLessons.end()) {
    _unlockedLessons.emplace_back(lesson.SamplePackId, opened);
  } else if (it->second < opened) {
    it->second = opened;
  } else {
    return;
  }
  _unsaved = true;
  SaveProgress();
}

bool LessonScoreManagerImpl::SaveProgress() {
  if (!_unsaved) return true;
  try {
    _storage->SaveDatas(_unlockedLessons);
    // Reached only if SaveDatas did not throw; otherwise the flag stays set and the next call
    // tries again.
    _unsaved = false;
  } catch (const std::exception& e) {
    host::log::Error("[LessonScore] The progress is not saved: {}", e.what());
  }
  return !_unsaved;
}

float LessonScoreManagerImpl::GetBestScoreForLesson(const Lessons::Lesson& lesson) const {
  if (_lessonsUnlocked) return LessonScoreUtils::ScoreToSucceed;
  const int* stored = Find(lesson.SamplePackId);
  // Strictly greater, unlike IsLessonUnlocked: a stored 4 means that lesson 3 is won and lesson 4
  // is merely open.
  return stored && *stored > lesson.Index ? LessonScoreUtils::ScoreToSucceed : 0.0f;
}

bool LessonScoreManagerImpl::IsLessonUnlocked(const Lessons::Lesson& lesson) const {
  if (_lessonsUnlocked || lesson.Index == 1) return true;
  const int* stored = Find(lesson.SamplePackId);
  return stored && *stored >= lesson.Index;
}

bool LessonScoreManagerImpl::IsLessonSucceed(const Lessons::Lesson& lesson) const {
  return LessonScoreUtils::IsScoreEnoughToSucceed(GetBestScoreForLesson(lesson));
}

int LessonScoreManagerImpl::GetIndexOfLastUnlockedLesson(const std::string& samplePackId) const {
  const int* stored = Find(samplePackId);
  return stored ? *stored : 1;
}

}  // namespace GorrinScripts::Score
