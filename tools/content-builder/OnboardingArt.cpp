/*
 * Draws each onboarding picture with cairo and writes it as a PNG. The drawing entry point looks
 * up a motif function by name, scales the context so that the picture is a unit square, and hands
 * it over. The motifs therefore place everything in fractions of the side, with y growing
 * downwards, and look alike at every pixel size. They share small helpers that leave the current
 * path empty or ready to paint, and later shapes cover earlier ones, so the order of calls is the
 * layering.
 */
#include "tools/content-builder/OnboardingArt.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace rondix::content {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

// The six group hues of the pads, and the quiet violet of secondary text.
constexpr std::array<Rgb, 6> kHues = {{{1.0, 0.239, 0.498},
                                       {1.0, 0.702, 0.0},
                                       {0.0, 0.878, 0.690},
                                       {0.239, 0.647, 1.0},
                                       {0.706, 0.361, 1.0},
                                       {1.0, 0.420, 0.239}}};
constexpr Rgb kQuiet{0.588, 0.584, 1.0};
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kPanel{0.118, 0.047, 0.290};

void Source(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Traces the outline without painting it, so the caller can fill and stroke the same path. Cairo
// joins the end of each arc to the start of the next, which draws the straight sides. The radius
// should be at most half the shorter side, or the corners overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A disc that fades from the given alpha at its centre to nothing at its rim. It leaves its
// gradient as the context's source, so a caller has to set a colour again before painting anything
// else. It also expects an empty path, because the arc is added to whatever path is there.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, radius, 0, 2 * kPi);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so only ours is dropped here.
  cairo_pattern_destroy(p);
}

// A pad as the pad screen draws it: resting pads dark with their hue in the rim and a dot, playing ones filled.
void Pad(cairo_t* cr, double x, double y, double size, Rgb hue, bool playing) {
  const double r = size * 0.16;
  // The glow goes under the pad, so only its spill shows: its radius of 0.62 sizes reaches 0.12
  // beyond the middle of each side.
  if (playing) Glow(cr, x + size / 2, y + size / 2, size * 0.62, hue, 0.6);
  RoundedRect(cr, x, y, size, size, r);
  if (playing) {
    Source(cr, hue);
    // Preserving the path lets the rim be stroked along the same outline; a plain fill would clear
    // it.
    cairo_fill_preserve(cr);
    Source(cr, kWhite, 0.55);
  } else {
    Source(cr, kPanel);
    cairo_fill_preserve(cr);
    Source(cr, hue, 0.8);
  }
  cairo_set_line_width(cr, size * 0.035);
  cairo_stroke(cr);
  Source(cr, playing ? kWhite : hue, playing ? 0.9 : 1);
  cairo_arc(cr, x + size * 0.2, y + size * 0.2, size * 0.055, 0, 2 * kPi);
  cairo_fill(cr);
}

// Three columns of four, a few of them playing on the beat.
void Pads(cairo_t* cr) {
  const double size = 0.18, gap = 0.04;
  // The block is 0.62 wide and 0.84 high, so it starts at 0.19 across and, with the small shift
  // down, at 0.09.
  const double x0 = 0.5 - (3 * size + 2 * gap) / 2, y0 = 0.5 - (4 * size + 3 * gap) / 2 + 0.01;
  constexpr std::array<bool, 12> playing = {true,  false, false, false, true,  false,
                                            false, false, true,  true,  false, false};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      int i = row * 3 + column;
      Pad(cr, x0 + column * (size + gap), y0 + row * (size + gap), size, kHues[(row * 3 + column) % 6], playing[i]);
    }
}

// The effects area: a panel with its grid, a glowing trail where the finger went, and the finger's ring.
void Effects(cairo_t* cr) {
  const double x = 0.1, y = 0.1, s = 0.8;
  RoundedRect(cr, x, y, s, s, 0.06);
  Source(cr, kPanel);
  cairo_fill_preserve(cr);
  Source(cr, kQuiet, 0.5);
  cairo_set_line_width(cr, 0.006);
  cairo_stroke(cr);
  Source(cr, kQuiet, 0.18);
  cairo_set_line_width(cr, 0.003);
  // All six grid lines go into one path and are stroked once, so the translucent colour does not
  // build up where they cross.
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, x + s * i / 4, y + 0.02);
    cairo_line_to(cr, x + s * i / 4, y + s - 0.02);
    cairo_move_to(cr, x + 0.02, y + s * i / 4);
    cairo_line_to(cr, x + s - 0.02, y + s * i / 4);
  }
  cairo_stroke(cr);
  // The trail fades behind the finger, from the cool hue to the warm one.
  constexpr int steps = 48;
  double fx = 0, fy = 0;
  // The 49 glows lie close enough to overlap into one trail. It runs from about (0.22, 0.72) to
  // (0.76, 0.45), while the radius grows from 0.02 to 0.07 and the alpha from 0.15 to 0.7.
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    double px = x + s * (0.15 + 0.68 * t);
    double py = y + s * (0.78 - 0.5 * t + 0.16 * std::sin(t * 2.4 * kPi));
    Rgb c{kHues[3].r + (kHues[0].r - kHues[3].r) * t, kHues[3].g + (kHues[0].g - kHues[3].g) * t,
          kHues[3].b + (kHues[0].b - kHues[3].b) * t};
    Glow(cr, px, py, 0.02 + 0.05 * t, c, 0.15 + 0.55 * t);
    fx = px;
    fy = py;
  }
  // fx and fy still hold the last point of the trail, which is where the finger rests.
  Glow(cr, fx, fy, 0.2, kHues[0], 0.45);
  Source(cr, kWhite);
  cairo_set_line_width(cr, 0.012);
  cairo_arc(cr, fx, fy, 0.055, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_arc(cr, fx, fy, 0.02, 0, 2 * kPi);
  cairo_fill(cr);
}

// A take being recorded: lesson rings around the record button, and the waveform of what was played.
void Record(cairo_t* cr) {
  const double cx = 0.5, cy = 0.4;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  constexpr std::array<double, 3> progress = {0.85, 0.6, 0.35};
  for (size_t i = 0; i < progress.size(); ++i) {
    // The radii are 0.31, 0.255 and 0.2; with strokes 0.032 wide, that leaves 0.023 clear between
    // rings.
    double radius = 0.31 - 0.055 * double(i);
    cairo_set_line_width(cr, 0.032);
    Source(cr, kPanel);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_stroke(cr);
    Source(cr, kHues[(i * 2 + 2) % 6]);
    // Starts at twelve o'clock and runs clockwise, because y points down: a progress of 0.85
    // sweeps 306 degrees over the dark full ring.
    cairo_arc(cr, cx, cy, radius, -kPi / 2, -kPi / 2 + 2 * kPi * progress[i]);
    cairo_stroke(cr);
  }
  Glow(cr, cx, cy, 0.2, kHues[0], 0.6);
  Source(cr, kHues[0]);
  cairo_arc(cr, cx, cy, 0.1, 0, 2 * kPi);
  cairo_fill(cr);
  Source(cr, kWhite);
  cairo_arc(cr, cx, cy, 0.045, 0, 2 * kPi);
  cairo_fill(cr);
  // The waveform: a bar for each slice, louder on the beats.
  constexpr int bars = 31;
  const double left = 0.1, width = 0.8, base = 0.86;
  cairo_set_line_width(cr, 0.012);
  for (int i = 0; i < bars; ++i) {
    double t = double(i) / (bars - 1);
    // The level stays between 0.25 and 0.9, so no bar vanishes and the tallest reaches 0.108
    // either side of the base, clear of the rings above. The first sine gives four even swells,
    // the second breaks up their regularity.
    double level = 0.25 + 0.45 * std::pow(std::abs(std::sin(t * 4 * kPi)), 1.5) + 0.2 * std::abs(std::sin(t * 17.0));
    double h = 0.12 * level;
    double px = left + width * t;
    // Integer division makes the first 20 of the 31 bars violet and the other 11 faint white. Each
    // bar is stroked by itself because the colour may change.
    Source(cr, i < bars * 2 / 3 ? kQuiet : kWhite, i < bars * 2 / 3 ? 0.95 : 0.35);
    cairo_move_to(cr, px, base - h);
    cairo_line_to(cr, px, base + h);
    cairo_stroke(cr);
  }
}

}  // namespace

const std::vector<OnboardingPicture>& OnboardingPictures() {
  static const std::vector<OnboardingPicture> pictures = {
      {"5d0c2a61-7b3e-4f18-9a40-6e2f1c8b9d01", "pads"},
      {"5d0c2a61-7b3e-4f18-9a40-6e2f1c8b9d02", "effects"},
      {"5d0c2a61-7b3e-4f18-9a40-6e2f1c8b9d03", "record"},
  };
  return pictures;
}

void DrawOnboardingPicture(const OnboardingPicture& picture, int size, const std::filesystem::path& path) {
  static const std::map<std::string, void (*)(cairo_t*)> motifs = {
      {"pads", Pads}, {"effects", Effects}, {"record", Record}};
  auto motif = motifs.find(picture.motif);
  // Thrown before any cairo object exists, so there is nothing to release.
  if (motif == motifs.end()) throw std::runtime_error("no onboarding picture is called " + picture.motif);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size, size);
  motif->second(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto status = cairo_surface_write_to_png(surface, path.c_str());
  // Released before the status is checked, so the throw below does not leak the surface.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace rondix::content
