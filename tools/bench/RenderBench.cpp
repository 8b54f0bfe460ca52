// Painting as a pad screen does it: the figures DESIGN.md's frame budget is checked against.
#include "host/render/Image.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"
#include "host/render/TextLayoutCache.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace host::render;

namespace {

constexpr int Width = 540, Height = 1080;

// One hue for each of the six rows of tiles. The row is used as the index unchecked, so more rows
// need more hues.
const Color Hues[] = {Color::FromHex("#FF3D7F"), Color::FromHex("#FFB300"), Color::FromHex("#3DDC84"),
                      Color::FromHex("#00B0FF"), Color::FromHex("#9695FF"), Color::FromHex("#FF6E40")};

// A cover-like picture: a diagonal gradient with fine rings, so shrinking it has detail to average.
std::shared_ptr<const Image> Cover(int size, int seed) {
  // Widening before the multiplication keeps the pixel count from being computed in `int`.
  std::vector<uint32_t> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Integer division makes rings three pixels wide: a distance of 4 gives 4 / 3 % 2 = 1 and
      // the bright blue, a distance of 7 gives 2 % 2 = 0 and the dark one.
      const int ring = static_cast<int>(std::hypot(x - size / 2, y - size / 2)) / 3 % 2;
      // The seed shifts the red, and the mask keeps it within its byte: seed 7 at x = 0 gives 280,
      // which wraps to 24. Green needs no mask, as y * 255 / size stays below 255.
      const uint32_t r = static_cast<uint32_t>((x * 255 / size + seed * 40) & 0xff);
      const uint32_t g = static_cast<uint32_t>(y * 255 / size);
      const uint32_t b = ring ? 200u : 60u;
      // The top byte is full alpha, so the cover is opaque.
      px[static_cast<size_t>(y) * size + x] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
  }
  return Image::FromPixels(size, size, px);
}

// Draws one frame of 24 tiles in four columns. `frame` alone decides what changes from one call to
// the next: which tiles play and which dot is lit.
void PaintPadScreen(Surface& surface, TextLayoutCache& texts, int frame) {
  Painter p(surface);
  p.FillRect({0, 0, Width, Height},
             LinearGradient::AtAngle({0, 0, Width, Height}, 90,
                                     {{0, Color::FromHex("#0B0024")}, {1, Color::FromHex("#160041")}}));
  TextStyle label;
  label.size = 22;
  label.weight = 600;
  label.align = TextAlign::Center;
  label.verticalAlign = VerticalAlign::Middle;
  label.wrap = false;
  label.shrinkToFit = true;
  label.minSize = 10;
  // Four tiles and three gaps take 516 of the 540 pixels, leaving a margin of 12 on each side. The
  // sixth row starts at 200 + 5 * 132 = 860 and ends at 980, inside the surface.
  const float tile = 120, gap = 12, left = (Width - 4 * tile - 3 * gap) / 2, top = 200;
  for (int i = 0; i < 24; ++i) {
    const int column = i % 4, row = i / 4;
    const Rect r{left + static_cast<float>(column) * (tile + gap), top + static_cast<float>(row) * (tile + gap), tile,
                 tile};
    const Color hue = Hues[row];
    // Every fifth tile plays, and the pattern moves by one tile each frame: frame 0 lights tiles
    // 0, 5, 10, 15 and 20, frame 1 lights 4, 9, 14 and 19.
    const bool playing = (i + frame) % 5 == 0;
    p.DrawBox(r, {CornerRadii::All(18),
                  playing ? Fill{hue} : Fill{Color::FromHex("#1E0A4A")},
                  0,
                  {2, hue.WithAlpha(0.6f), true}});
    // The same 24 texts with the same style and box are asked for in each frame, so the cache
    // outside the loop matters. The box is 104 wide, 8 in from either edge.
    auto text = texts.Get("Loop " + std::to_string(i + 1), label, r.width - 16, 40);
    p.DrawText(*text, {r.x + 8, r.y + 30}, playing ? colors::White : hue);
    // Eight dots on each tile make 192 small ellipses a frame; the white one steps along with the
    // frame, on playing tiles only.
    for (int d = 0; d < 8; ++d)
      p.FillEllipse({r.x + 17 + d * 12.f, r.Bottom() - 20, 6, 6},
                    playing && d == frame % 8 ? colors::White : hue.WithAlpha(0.5f));
  }
}

void BM_PadScreen24Tiles(benchmark::State& state) {
  Surface surface(Width, Height);
  TextLayoutCache texts;
  int frame = 0;
  for (auto _ : state) PaintPadScreen(surface, texts, frame++);
}
BENCHMARK(BM_PadScreen24Tiles)->Unit(benchmark::kMillisecond);

// Sixteen 1024-pixel covers shown at 120 pixels, as a catalogue page does frame after frame.
void BM_SixteenScaledCovers(benchmark::State& state) {
  // The covers are built before the timed loop and kept through it, so the loop times drawing and
  // not the making of pixels.
  std::vector<std::shared_ptr<const Image>> covers;
  covers.reserve(16);
  for (int i = 0; i < 16; ++i) covers.push_back(Cover(1024, i));
  Surface surface(Width, Height);
  for (auto _ : state) {
    Painter p(surface);
    p.Clear(Color::FromHex("#0B0024"));
    for (int i = 0; i < 16; ++i) {
      const int column = i % 4, row = i / 4;
      const Rect r{14.f + static_cast<float>(column * 130), 100.f + static_cast<float>(row * 130), 120, 120};
      // The clip belongs to one cover; restoring drops it before the next cover sets its own.
      p.Save();
      p.ClipRoundedRect(r, CornerRadii::All(12));
      p.DrawImage(*covers[i], r);
      p.Restore();
    }
  }
}
BENCHMARK(BM_SixteenScaledCovers)->Unit(benchmark::kMillisecond);

// The one-time cost of the frame a cover first shows at a size: resampling 1024 pixels down to 120.
void BM_CoverFirstShown(benchmark::State& state) {
  Surface surface(240, 240);
  int i = 0;
  for (auto _ : state) {
    // Building the picture visits about a million pixels, so it is kept off the clock. Each
    // iteration gets a new image, so the drawing is a first showing every time.
    state.PauseTiming();
    auto cover = Cover(1024, i++);
    state.ResumeTiming();
    Painter p(surface);
    p.DrawImage(*cover, {0, 0, 120, 120});
  }
}
BENCHMARK(BM_CoverFirstShown)->Unit(benchmark::kMillisecond);

// The effects area's finger trail: 60 points fading out, redrawn every frame.
void BM_FadedTrail(benchmark::State& state) {
  std::vector<Point> points;
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    points.push_back({20.f + i * 8, 540 + 200 * std::sin(i / 9.f)});
    // One alpha for each point, from 0 at the oldest to 59 / 59 = 1 at the newest; the two lists
    // must stay equally long.
    alphas.push_back(i / 59.f);
  }
  Surface surface(Width, Height);
  for (auto _ : state) {
    Painter p(surface);
    // Nothing clears the surface between iterations, so the time is that of the stroke and not of
    // a background.
    p.StrokePolyline(points, 12, Color::FromHex("#3DDC84"), alphas);
  }
}
BENCHMARK(BM_FadedTrail)->Unit(benchmark::kMicrosecond);

// Laying out one label anew, against fetching it from the cache.
void BM_LabelLayout(benchmark::State& state) {
  TextStyle style;
  style.size = 22;
  // The argument, 0 or 1, switches shrinking to fit, so the two runs show what it adds.
  style.shrinkToFit = state.range(0) != 0;
  style.wrap = false;
  int i = 0;
  // The layout is constructed directly, without a cache, and the number in the text runs from 0 to
  // 999 before it repeats. Building the string is part of the time.
  for (auto _ : state)
    benchmark::DoNotOptimize(TextLayout("A pad label " + std::to_string(i++ % 1000), style, 100, 40));
}
BENCHMARK(BM_LabelLayout)->Arg(0)->Arg(1)->ArgName("shrink")->Unit(benchmark::kMicrosecond);

void BM_LabelFromCache(benchmark::State& state) {
  TextLayoutCache cache;
  TextStyle style;
  // Text, style and box stay the same throughout, so any laying out falls to the first iteration
  // and the rest time the lookup.
  for (auto _ : state) benchmark::DoNotOptimize(cache.Get("A pad label", style, 100, 40));
}
BENCHMARK(BM_LabelFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
