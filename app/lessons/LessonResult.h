#pragma once
// How a lesson ended. A win and a leave carry no fail reason; a loss always carries one.
#include "app/lessons/Lesson.h"

namespace GorrinScripts::Lessons {

enum class LessonEndReason { Win = 0, Lose = 1, Leave = 2 };
enum class LessonFailReason { None = 0, TooEarly = 1, TooLate = 2, WrongPad = 3 };

struct LessonResult {
  LessonResult(LessonPtr lesson, LessonEndReason endReason, LessonFailReason failReason)
      : endReason(endReason), failReason(failReason), lesson(std::move(lesson)) {}

  LessonEndReason endReason;
  LessonFailReason failReason;
  LessonPtr lesson;  // null only for a leave asked while nothing was loaded
};

}  // namespace GorrinScripts::Lessons
