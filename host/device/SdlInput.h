#pragma once
// Turns SDL's input events into the host's, in pixels of the window's frame: the mouse is finger 0 and acts
// as a touch (it moves only while its button is down), real touches get their own ids from 1 on. Main thread.
#include "host/core/Input.h"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

namespace host::device {

class SdlInput {
 public:
  // pixelsPerPoint is above 1 on a high-density display, where SDL reports the mouse in window points;
  // touches come as fractions of the window and are scaled to the frame's size.
  void SetGeometry(float pixelsPerPoint, int frameWidth, int frameHeight);
  // Appends what the event means; an event that is not input appends nothing.
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  // Ends every pointer that is down as cancelled: the window lost focus while a finger was on it.
  void CancelAll(std::vector<InputEvent>& out);

  // A wheel notch scrolls this many pixels at 1 pixel per point.
  static constexpr float PixelsPerNotch = 48;

 private:
  int FingerId(int64_t sdlFinger, bool create);

  float _scale = 1;
  int _width = 0, _height = 0;
  bool _mouseDown = false;
  std::map<int64_t, int> _fingers;  // SDL's finger id -> ours
};

}  // namespace host::device
