/*
 * Sets 1 as the score that wins a lesson and tests scores against it.
 */
#pragma once
#include "app/lessons/Lesson.h"

namespace GorrinScripts::Score {

struct LessonScoreUtils {
  static constexpr float ScoreToSucceed = 1.0f;
  static bool IsScoreEnoughToSucceed(float score) { return Lessons::Approximately(score, ScoreToSucceed); }
};

}  // namespace GorrinScripts::Score
