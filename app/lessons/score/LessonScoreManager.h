#pragma once
// Which lessons of each pack are open and won. Lesson 1 is always open; winning lesson n opens n + 1. Only the
// highest open Index per pack is kept; it only ever rises. Main thread.
#include "app/lessons/Lesson.h"
#include "app/lessons/score/LessonScoreStorage.h"

#include <memory>
#include <string>

namespace GorrinScripts::Score {

class LessonScoreManager {
 public:
  virtual ~LessonScoreManager() = default;
  virtual void SetLessonCleared(const Lessons::Lesson& lesson) = 0;
  // 1 for a won lesson (one below the highest open) or while every lesson is unlocked, else 0.
  virtual float GetBestScoreForLesson(const Lessons::Lesson& lesson) const = 0;
  virtual bool IsLessonUnlocked(const Lessons::Lesson& lesson) const = 0;
  virtual bool IsLessonSucceed(const Lessons::Lesson& lesson) const = 0;
  // The stored highest open Index, 1 without one; the unlock-all switch does not change it.
  virtual int GetIndexOfLastUnlockedLesson(const std::string& samplePackId) const = 0;
  // The debug panel's unlock-all switch, for this run only.
  virtual void AdminSetLockState(bool lessonsUnlocked) = 0;
  // True when the progress in memory is all on disk; otherwise tries to write it again and answers whether it
  // now is. A win whose save failed is kept in memory until then.
  virtual bool SaveProgress() { return true; }
};

class LessonScoreManagerImpl final : public LessonScoreManager {
 public:
  // Reads the storage once, here.
  explicit LessonScoreManagerImpl(std::unique_ptr<LessonScoreStorage> storage);

  // Saves the whole progress when it rises. A failed save is logged and the progress kept for this run:
  // SaveProgress, or the next win, writes it all again.
  void SetLessonCleared(const Lessons::Lesson& lesson) override;
  bool SaveProgress() override;
  float GetBestScoreForLesson(const Lessons::Lesson& lesson) const override;
  bool IsLessonUnlocked(const Lessons::Lesson& lesson) const override;
  bool IsLessonSucceed(const Lessons::Lesson& lesson) const override;
  int GetIndexOfLastUnlockedLesson(const std::string& samplePackId) const override;
  void AdminSetLockState(bool lessonsUnlocked) override { _lessonsUnlocked = lessonsUnlocked; }

 private:
  const int* Find(const std::string& samplePackId) const;

  std::unique_ptr<LessonScoreStorage> _storage;
  LessonScores _unlockedLessons;
  bool _lessonsUnlocked = false;
  bool _unsaved = false;
};

}  // namespace GorrinScripts::Score
