#pragma once
// How long the window's loop waits before its next frame. Main thread.

namespace host::device {

// While frames paint something, or input comes, frames follow at the host's rate. Once a run of frames has
// painted nothing, the loop waits longer between them: an idle screen then costs a sixth of the work, and
// what starts by itself on it (a banner that turns, a toast) begins at most one idle interval late, then
// runs at the full rate again. Input does not wait for the next frame in either case: it is dispatched when
// it arrives.
class FramePacer {
 public:
  static constexpr int IdleFrameRate = 10;
  // A second at 60 frames a second: the tail of an animation is never slowed, and while loops play the
  // pads' beat dots move at least twice a second, so they never lag the sound.
  static constexpr int QuietFramesBeforeIdle = 60;

  // After each frame: whether it painted anything, or input arrived since the last one.
  void FrameDone(bool active) { _quietFrames = active ? 0 : _quietFrames + 1; }
  // Seconds from one frame's start to the next at `frameRate` frames a second.
  double Interval(int frameRate) const {
    return 1.0 / (_quietFrames >= QuietFramesBeforeIdle ? IdleFrameRate : frameRate);
  }

 private:
  int _quietFrames = 0;
};

}  // namespace host::device
