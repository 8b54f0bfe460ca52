#pragma once
// The window as the interface paints it: a surface the size of the screen, repainted only where something
// changed since the last frame.
#include "host/ui/Ui.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace host::render {
class Surface;
struct Rect;
}  // namespace host::render

namespace host::ui::detail {

class Painting {
 public:
  Painting();
  ~Painting();
  void Paint();
  void InvalidateAll() { _everything = true; }
  FrameView Frame() const;
  const std::vector<PixelRect>& Damage() const { return _damage; }

 private:
  struct Record {
    float x0, y0, x1, y1;
    float alpha;
    uint32_t mark;
  };
  void Resize(int width, int height);
  std::vector<uint32_t> _pixels;
  std::unique_ptr<render::Surface> _surface;
  int _width = 0, _height = 0;
  bool _everything = true;
  std::unordered_map<uint64_t, Record> _records;
  uint32_t _mark = 0;
  std::vector<PixelRect> _damage;
};

}  // namespace host::ui::detail
