/*
 * Paints a picture with Cairo and saves it as a PNG: DrawArtwork settles the colours, the centre
 * and the seed, then runs Ground, one motif and Vignette in that order, each painting over what is
 * there. The drawing methods share one Cairo context, which keeps the last source and line width,
 * so a method sets its own before it draws. They also share one random generator: an added or
 * removed U() call moves everything drawn at random after it.
 */
#include "tools/content-builder/Artwork.h"

#include <cairo.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace rondix::content {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

// Splits six hex digits into channels from 0 to 1: "ff4fd8" gives 1, 79/255 = 0.31 and 216/255 =
// 0.85. Text that does not start with a hex number makes std::stoul throw.
Rgb Parse(const std::string& hex) {
  unsigned v = std::stoul(hex, nullptr, 16);
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

void Source(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Everything is drawn with the picture one unit high; `w` is its width in those units and `cx` the centre
// of the motif (the middle of a cover, the right of a banner).
struct Scene {
  cairo_t* cr;
  double w, cx;
  Rgb ground, a, b, c;
  std::mt19937 random;
  double U() { return std::uniform_real_distribution<double>(0, 1)(random); }

  // Both stops have the same colour and only the alpha falls to 0 at the rim, so the circle shows
  // no edge. The path must be empty on entry, since cairo_arc would join a line from a current
  // point.
  void Glow(double x, double y, double radius, Rgb colour, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
    // Cairo holds its own reference to a pattern set as source, so this gives up only the one made
    // here.
    cairo_pattern_destroy(p);
  }

  void Ground() {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(p, 0, ground.r * 0.5, ground.g * 0.5, ground.b * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, ground.r * 1.3 + 0.02, ground.g * 1.2, ground.b * 1.3 + 0.04);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The number of stars follows the width, so the density stays the same: 40 on a square, 80 on
    // a picture twice as wide. They keep to the upper 60 percent.
    for (int i = 0; i < int(40 * w); ++i) {
      Source(cr, {1, 1, 1}, 0.15 + 0.5 * U());
      cairo_arc(cr, U() * w, U() * 0.6, 0.002 + 0.003 * U(), 0, 2 * kPi);
      cairo_fill(cr);
    }
  }

  void Towers() {
    Glow(cx + 0.2, 0.25, 0.35, b, 0.5);
    Source(cr, {1, 0.95, 0.85}, 0.9);
    cairo_arc(cr, cx + 0.2, 0.25, 0.07, 0, 2 * kPi);
    cairo_fill(cr);
    // y grows downwards, so a smaller top is a taller tower. The second layer, tinted with the
    // ground colour, starts at 0.35 to 0.65 and is painted over the near-black first one, which
    // starts at 0.5 to 0.8.
    for (int layer = 0; layer < 2; ++layer) {
      double x = cx - 0.55 - 0.05 * layer;
      while (x < cx + 0.55) {
        double bw = 0.06 + 0.08 * U(), top = (layer ? 0.35 : 0.5) + 0.3 * U();
        Source(cr, layer ? Rgb{ground.r * 0.4, ground.g * 0.4, ground.b * 0.5} : Rgb{0.02, 0.0, 0.05});
        cairo_rectangle(cr, x, top, bw, 1 - top);
        cairo_fill(cr);
        // Only the layer in front has windows. U() is drawn for dark windows too, so the number of
        // random values used depends on the size of the towers.
        if (layer == 1)
          for (double wy = top + 0.03; wy < 0.97; wy += 0.035)
            for (double wx = x + 0.012; wx < x + bw - 0.012; wx += 0.022)
              if (U() < 0.35) {
                Source(cr, U() < 0.5 ? a : c, 0.7);
                cairo_rectangle(cr, wx, wy, 0.01, 0.016);
                cairo_fill(cr);
              }
        x += bw + 0.005;
      }
    }
    Glow(cx, 1.05, 0.6, a, 0.45);
  }

  void Rings() {
    Glow(cx, 0.5, 0.55, a, 0.35);
    for (int i = 9; i >= 1; --i) {
      double r = 0.045 * i;
      cairo_set_line_width(cr, 0.012 + 0.004 * (i % 3));
      // The outermost ring comes first and is the faintest: alpha is 0.25 at i = 9 and 0.81 at i =
      // 1.
      Source(cr, i % 2 ? b : c, 0.25 + 0.07 * (9 - i));
      cairo_arc(cr, cx, 0.5, r, 0, 2 * kPi);
      cairo_stroke(cr);
    }
    Source(cr, {1, 1, 1}, 0.9);
    cairo_arc(cr, cx, 0.5, 0.03, 0, 2 * kPi);
    cairo_fill(cr);
    for (int i = 0; i < 24; ++i) {
      double angle = U() * 2 * kPi, r = 0.42 + 0.1 * U();
      Glow(cx + r * std::cos(angle), 0.5 + r * std::sin(angle), 0.02 + 0.03 * U(), U() < 0.5 ? a : b, 0.8);
    }
  }

  void Grid() {
    cairo_set_line_width(cr, 0.004);
    for (int i = 0; i <= 24; ++i) {
      double x = cx - 0.6 + i * 0.05;
      Source(cr, c, 0.25);
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, 1);
      cairo_stroke(cr);
      Source(cr, c, 0.18);
      cairo_move_to(cr, cx - 0.6, i * 0.05);
      cairo_line_to(cr, cx + 0.6, i * 0.05);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
      // The beams fan out downwards from 27 degrees at i = 0 to 153 degrees at i = 13, as y grows
      // down the picture.
      double angle = kPi * (0.15 + 0.7 * i / 13.0);
      cairo_set_line_width(cr, 0.006 + 0.01 * U());
      Source(cr, i % 3 ? a : b, 0.55);
      cairo_move_to(cr, cx, 0.02);
      cairo_line_to(cr, cx + 1.4 * std::cos(angle), 0.02 + 1.4 * std::sin(angle));
      cairo_stroke(cr);
    }
    Glow(cx, 0.02, 0.25, {1, 1, 1}, 0.7);
    Source(cr, {0.01, 0.0, 0.03}, 0.95);
    cairo_rectangle(cr, cx - 0.18, 0.7, 0.36, 0.3);
    cairo_fill(cr);
  }

  void Rain() {
    Glow(cx - 0.15, 0.35, 0.4, b, 0.45);
    for (int i = 0; i < 30; ++i)
      Glow(cx - 0.5 + U(), 0.1 + 0.6 * U(), 0.03 + 0.07 * U(), U() < 0.5 ? a : c, 0.25 + 0.3 * U());
    cairo_set_line_width(cr, 0.003);
    for (int i = 0; i < 90; ++i) {
      double x = cx - 0.55 + 1.1 * U(), y = U();
      Source(cr, {0.8, 0.85, 1}, 0.25);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - 0.01, y + 0.05);
      cairo_stroke(cr);
    }
    // The desk is painted after the rain and hides the drops that fall below 0.78; the lamp and
    // the cup then stand on that edge.
    Source(cr, {0.03, 0.01, 0.06}, 0.96);
    cairo_rectangle(cr, cx - 0.6, 0.78, 1.2, 0.22);
    cairo_fill(cr);
    // a desk lamp and a steaming cup
    Source(cr, b, 0.95);
    cairo_move_to(cr, cx + 0.12, 0.78);
    cairo_line_to(cr, cx + 0.18, 0.55);
    cairo_line_to(cr, cx + 0.3, 0.5);
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
    Glow(cx + 0.3, 0.55, 0.2, b, 0.6);
    Source(cr, c, 0.9);
    cairo_rectangle(cr, cx - 0.2, 0.7, 0.08, 0.08);
    cairo_fill(cr);
  }

  void Burst() {
    for (int i = 0; i < 28; ++i) {
      // Wedges start 0.224 radians apart. With up to 0.05 of jitter and a width of 0.09 they never
      // touch.
      double angle = 2 * kPi * i / 28 + 0.05 * U();
      Source(cr, i % 2 ? a : c, 0.18 + 0.2 * U());
      cairo_move_to(cr, cx, 0.45);
      cairo_arc(cr, cx, 0.45, 1.2, angle, angle + 0.09);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    Glow(cx, 0.45, 0.45, b, 0.6);
    Glow(cx, 0.45, 0.15, {1, 1, 1}, 0.9);
    for (int i = 0; i < 60; ++i) {
      Source(cr, {0.02, 0.0, 0.05}, 1);
      double x = cx - 0.6 + 1.2 * U(), y = 0.85 + 0.05 * U();
      cairo_arc(cr, x, y, 0.03 + 0.02 * U(), 0, 2 * kPi);
      cairo_fill(cr);
      cairo_rectangle(cr, x - 0.03, y, 0.06, 0.2);
      cairo_fill(cr);
      if (U() < 0.3) {
        cairo_set_line_width(cr, 0.01);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.05 * (U() - 0.5), y - 0.12);
        cairo_stroke(cr);
      }
    }
  }

  void Sun() {
    double horizon = 0.62;
    cairo_save(cr);
    // The sun reaches down to 0.42 + 0.26 = 0.68, past the horizon at 0.62. The clip cuts it there
    // and has to be lifted again before the floor is drawn.
    cairo_rectangle(cr, 0, 0, w, horizon);
    cairo_clip(cr);
    Glow(cx, 0.42, 0.5, a, 0.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.15, 0, horizon);
    cairo_pattern_add_color_stop_rgb(p, 0, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, a.r, a.g, a.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, 0.42, 0.26, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Source(cr, ground);
    for (int i = 0; i < 6; ++i) {
      double y = 0.42 + 0.03 + i * 0.035;
      cairo_rectangle(cr, cx - 0.3, y, 0.6, 0.006 + 0.004 * i);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    Source(cr, {0.02, 0.0, 0.06});
    cairo_rectangle(cr, 0, horizon, w, 1 - horizon);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.004);
    Source(cr, c, 0.8);
    for (int i = -14; i <= 14; ++i) {
      cairo_move_to(cr, cx + i * 0.02, horizon);
      cairo_line_to(cr, cx + i * 0.16, 1.0);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 9; ++i) {
      // The power bunches the rows towards the horizon: the middle one, i = 4, lies at 0.62 + 0.38
      // * 0.287 = 0.73 and not halfway down at 0.81.
      double y = horizon + (1 - horizon) * std::pow(i / 8.0, 1.8);
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
      cairo_stroke(cr);
    }
  }

  void Stage() {
    for (int i = 0; i < 5; ++i) {
      double x = cx - 0.5 + 0.25 * i;
      cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x, 1);
      Rgb colour = i % 2 ? a : b;
      cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.6);
      cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
      cairo_set_source(cr, p);
      cairo_move_to(cr, x, 0);
      // Each beam is a triangle 0.15 wide at the floor. The term 0.1 * i turns them from leaning
      // left at i = 0 to leaning right at i = 4.
      cairo_line_to(cr, x - 0.25 + 0.1 * i, 1);
      cairo_line_to(cr, x - 0.1 + 0.1 * i, 1);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    Glow(cx, 1.0, 0.7, c, 0.5);
  }

  // A thin frame of light that every cover shares: the app's stage look.
  void Vignette() {
    // Darkens from radius 0.3 outwards. On a square the outer radius is 0.9 and a corner is 0.71
    // from the centre, so black reaches an alpha of about 0.37 there.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, 0.5, 0.3, w / 2, 0.5, 0.5 + w * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
};

}  // namespace

void DrawArtwork(const Artwork& art, int width, int height, const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, height, height);
  double w = double(width) / height;
  auto colour = [&](size_t i) { return Parse(art.palette.at(i)); };
  // A square has its motif at 0.5; a banner twice as wide as high has it at 2 - 0.55 = 1.45,
  // leaving the left side free. The palette needs four colours, or at() throws.
  Scene s{cr, w, w > 1.2 ? w - 0.55 : w / 2, colour(0), colour(1), colour(2), colour(3), std::mt19937(art.seed)};
  s.Ground();
  // Any name not listed here, "stage" among them, draws the stage.
  if (art.motif == "towers")
    s.Towers();
  else if (art.motif == "rings")
    s.Rings();
  else if (art.motif == "grid")
    s.Grid();
  else if (art.motif == "rain")
    s.Rain();
  else if (art.motif == "burst")
    s.Burst();
  else if (art.motif == "sun")
    s.Sun();
  else
    s.Stage();
  s.Vignette();
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Cairo turns calls on a failed surface into no-ops and keeps the error, so this status also
  // reports a surface that could not be created.
  auto status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace rondix::content
