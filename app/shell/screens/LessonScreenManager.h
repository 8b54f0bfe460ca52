#pragma once
// What the lesson performer holds of the screen manager. The performer keeps it for the screens it will
// open and uses nothing of it yet; the shell's screen manager implements it.
namespace GorrinScripts::Lessons {

class LessonScreenManager {
 public:
  virtual ~LessonScreenManager() = default;
};

}  // namespace GorrinScripts::Lessons
