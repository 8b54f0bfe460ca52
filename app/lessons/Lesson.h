#pragma once
// A lesson of one pack: steps naming the pads to tap together and the lesson-clock second they are due.
// Lessons are shared read-only; a rebuild of the repository makes new ones and leaves old holders valid.
#include <memory>
#include <string>
#include <vector>

namespace GorrinScripts::Lessons {

struct LessonStep {
  std::vector<int> MidiIds;  // pad positions; a pad listed twice needs two taps
  float Time = 0;            // seconds on the lesson clock, on the pack's beat grid

  // The performer strikes notes off a copy, never off the lesson.
  static LessonStep Copy(const LessonStep& origin) { return origin; }
};

struct Lesson {
  std::vector<LessonStep> Steps;  // as the catalogue lists them, expected by ascending time; the first starts it
  std::string LessonId;
  std::string SamplePackId;
  float TotalTime = 0;  // seconds; the lesson is won once the clock passes it after the last step
  int Index = 0;        // rank within its pack, from 1
};

using LessonPtr = std::shared_ptr<const Lesson>;

// The next tap of one pad, which drives the pad's countdown ring: a wait of WaitTime, then a tapping phase of
// TapThreshold that ends at TimeToInput. The pads of the first step get all three at 0.
struct LessonInputData {
  int MidiId = 0;
  float TimeToInput = 0;
  float WaitTime = 0;
  float TapThreshold = 0;
  bool operator==(const LessonInputData&) const = default;
};

// |b - a| below a millionth of the larger magnitude, or below eight of the smallest subnormals near 0.
bool Approximately(float a, float b);

}  // namespace GorrinScripts::Lessons
