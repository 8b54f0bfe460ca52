/*
 * Paints shapes, clips, groups, gradients and strokes on small surfaces and checks single pixels
 * by position. Most tests keep the Painter in an inner block, so that it is destroyed before the
 * surface is read. Save, clip or transform, paint and Restore follow each other in that order,
 * because a clip or transform holds until its matching Restore. Probes are placed just inside or
 * outside an expected edge, so a shift of a few pixels fails. Pixel values come back with alpha
 * divided out, so a faded red still has r = 1.
 */
#include "host/core/Errors.h"
#include "host/render/Image.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace host::render;

namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

float Alpha(const Surface& s, int x, int y) { return s.PixelAt(x, y).a; }

TEST(ColorTest, ReadsHexColoursAndRefusesOthers) {
  struct Case {
    const char* text;
    std::optional<Color> want;
  };
  // Accepted are a # and then exactly six or eight digits, the last two being alpha. 0x96 is 150
  // and 0x95 is 149. Short forms are refused, not expanded.
  const Case cases[] = {
      {"#9695FF", Color::Rgba8(150, 149, 255)},
      {"#ff000080", Color::Rgba8(255, 0, 0, 128)},
      {"#FFF", std::nullopt},
      {"9695FF", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Color::ParseHex(c.text), c.want);
    // Both entry points must agree on every text: ParseHex reports a bad one as nullopt, FromHex
    // throws.
    if (c.want)
      EXPECT_EQ(Color::FromHex(c.text), *c.want);
    else
      EXPECT_THROW(Color::FromHex(c.text), host::FormatError);
  }
}

TEST(PainterTest, RoundedCornersAreOpenAtTheCornerAndFilledInside) {
  Surface s(100, 100);
  {
    Painter p(s);
    // Square top left, rounded elsewhere.
    p.FillRoundedRect({10, 10, 80, 80}, {0, 30, 30, 30}, Red);
  }
  EXPECT_EQ(s.PixelAt(50, 50), Red);
  EXPECT_EQ(s.PixelAt(10, 10), Red);  // the square corner
  EXPECT_EQ(Alpha(s, 89, 10), 0);     // rounded corners are empty at their very corner
  EXPECT_EQ(Alpha(s, 89, 89), 0);
  EXPECT_EQ(Alpha(s, 10, 89), 0);
  EXPECT_EQ(s.PixelAt(89, 50), Red);  // the straight edge between them is filled
  EXPECT_EQ(Alpha(s, 9, 50), 0);
  // The top right arc is centred on (60, 40) with radius 30; this pixel is about 25 away from that
  // centre.
  EXPECT_GT(Alpha(s, 75, 20), 0.9f);  // inside the arc
}

TEST(PainterTest, OversizedRadiiMakeAPill) {
  Surface s(100, 40);
  {
    Painter p(s);
    // 500 is far more than fits, so the radius becomes 20, half the height, and a straight edge is
    // left from x = 20 to 80.
    p.FillRoundedRect({0, 0, 100, 40}, CornerRadii::All(500), Red);
  }
  EXPECT_EQ(s.PixelAt(50, 1), Red);  // the top edge survives: radii shrank to half the height
  EXPECT_EQ(Alpha(s, 0, 0), 0);
  EXPECT_EQ(s.PixelAt(2, 20), Red);
}

TEST(PainterTest, ClipsKeepPaintOutUntilRestored) {
  Surface s(100, 100);
  {
    Painter p(s);
    p.Save();
    p.ClipRect({0, 0, 50, 100});
    p.FillRect({0, 0, 100, 50}, Red);
    p.Restore();
    // The first and third rectangles overlap from (5, 65) to (10, 70). The probe at (5, 65) would
    // find a hole if overlapping areas cancelled out; (12, 72) lies in the third alone.
    const Rect damaged[] = {{0, 60, 10, 10}, {80, 60, 10, 10}, {5, 65, 10, 10}};
    p.Save();
    p.ClipRects(damaged);
    p.FillRect({0, 50, 100, 50}, Blue);
    p.Restore();
    p.Save();
    // A radius of 10 on a 20-pixel box makes the clip a circle, so the corner at (0, 80) stays
    // empty.
    p.ClipRoundedRect({0, 80, 20, 20}, CornerRadii::All(10));
    p.FillRect({0, 80, 20, 20}, Red);
    p.Restore();
    EXPECT_EQ(p.SaveDepth(), 0);
  }
  EXPECT_EQ(s.PixelAt(25, 25), Red);
  EXPECT_EQ(Alpha(s, 75, 25), 0);
  EXPECT_EQ(s.PixelAt(5, 65), Blue);
  EXPECT_EQ(s.PixelAt(12, 72), Blue);  // the overlapping damage adds to the union
  EXPECT_EQ(s.PixelAt(85, 65), Blue);
  EXPECT_EQ(Alpha(s, 50, 65), 0);
  EXPECT_EQ(s.PixelAt(10, 90), Red);
  EXPECT_EQ(Alpha(s, 0, 80), 0);
}

TEST(PainterTest, GroupOpacityFadesOverlapsAsOne) {
  Surface s(60, 20);
  {
    Painter p(s);
    // Inside the group both rectangles are painted at full strength, so their overlap is still
    // plain red; the 0.5 is applied once, when the group is popped.
    p.PushGroup();
    p.FillRect({0, 0, 40, 20}, Red);
    p.FillRect({20, 0, 40, 20}, Red);
    p.PopGroup(0.5f);
  }
  EXPECT_NEAR(Alpha(s, 10, 10), 0.5f, 0.01f);
  EXPECT_NEAR(Alpha(s, 30, 10), 0.5f, 0.01f);  // not 0.75: the layer fades as a whole
  EXPECT_NEAR(s.PixelAt(30, 10).r, 1, 0.01f);
}

TEST(PainterTest, UnbalancedRestoreOrPopIsRefused) {
  Surface s(4, 4);
  Painter p(s);
  EXPECT_THROW(p.Restore(), host::InvalidOperation);
  EXPECT_THROW(p.PopGroup(1), host::InvalidOperation);
  p.PushGroup();
  EXPECT_THROW(p.Restore(), host::InvalidOperation);  // a group is not a save
  // The refused Restore left the group open, so this matching pop still succeeds.
  p.PopGroup(1);
}

TEST(PainterTest, GradientsReachTheirEndColours) {
  Surface s(100, 100);
  {
    Painter p(s);
    // Angle 0 runs from left to right and 90, used next, from top to bottom, as the probes at
    // opposite edges show.
    p.FillRect({0, 0, 100, 50}, LinearGradient::AtAngle({0, 0, 100, 50}, 0, {{0, Red}, {1, Blue}}));
    p.FillRect({0, 50, 50, 50}, LinearGradient::AtAngle({0, 50, 50, 50}, 90, {{0, Red}, {1, Blue}}));
    // The radius of 25 puts blue at x = 100, so column 99 is 98% of the way there.
    p.FillRect({50, 50, 50, 50}, RadialGradient{{75, 75}, 25, {{0, Red}, {1, Blue}}});
  }
  // Compares only red and blue, the two channels that these gradients change.
  auto near = [](Color c, Color want) { return std::abs(c.r - want.r) < 0.05f && std::abs(c.b - want.b) < 0.05f; };
  EXPECT_TRUE(near(s.PixelAt(0, 25), Red));
  EXPECT_TRUE(near(s.PixelAt(99, 25), Blue));
  EXPECT_NEAR(s.PixelAt(50, 25).r, 0.5f, 0.05f);
  EXPECT_TRUE(near(s.PixelAt(25, 50), Red));
  EXPECT_TRUE(near(s.PixelAt(25, 99), Blue));
  EXPECT_TRUE(near(s.PixelAt(75, 75), Red));
  EXPECT_TRUE(near(s.PixelAt(99, 75), Blue));
}

TEST(PainterTest, OutlinesFadeWithTheFillUnlessTheyKeepTheirOwnOpacity) {
  struct Case {
    float fillAlpha;
    bool ownOpacity;
    float outlineAlpha;  // seen on the edge
  };
  // Without its own opacity the outline takes the fill's alpha and lies over the fill: at 0.5 the
  // edge shows 0.5 + 0.5 x 0.5 = 0.75. With its own opacity it stays at 1 even over an invisible
  // fill.
  const Case cases[] = {{0, false, 0}, {0, true, 1}, {1, false, 1}, {0.5f, false, 0.75f}, {0.5f, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fillAlpha << " " << c.ownOpacity);
    Surface s(40, 40);
    {
      Painter p(s);
      // The 0 after the fill colour is the ring thickness and here means a solid box. The outline
      // is 4 wide, so row 1 falls within it and the centre shows the fill alone.
      p.DrawBox({0, 0, 40, 40}, {CornerRadii::All(6), Red.WithAlpha(c.fillAlpha), 0, {4, Blue, c.ownOpacity}});
    }
    EXPECT_NEAR(Alpha(s, 20, 1), c.outlineAlpha, 0.01f);
    EXPECT_NEAR(Alpha(s, 20, 20), c.fillAlpha, 0.01f);
    // Half blue over half red gives blue a share of 0.5 / 0.75, about 0.67. A fully transparent
    // edge has no colour to check.
    if (c.outlineAlpha > 0) EXPECT_GT(s.PixelAt(20, 1).b, 0.6f);
  }
}

TEST(PainterTest, HollowShapesPaintOnlyTheirRing) {
  Surface s(100, 50);
  {
    Painter p(s);
    // The ring is 3 deep, measured inwards from the edge: row 1 is painted and row 5 is not.
    p.DrawBox({0, 0, 50, 50}, {CornerRadii::All(10), Red, 3, {}});
    // The stroke lies inside the bounds, covering radii 21 to 25. Centred on the edge it would
    // cover 23 to 27 and miss the probe at (75, 2).
    p.StrokeEllipse({50, 0, 50, 50}, 4, Blue);
  }
  EXPECT_EQ(s.PixelAt(25, 1), Red);
  EXPECT_EQ(Alpha(s, 25, 5), 0);
  EXPECT_EQ(Alpha(s, 25, 25), 0);
  EXPECT_EQ(s.PixelAt(75, 2), Blue);
  EXPECT_EQ(Alpha(s, 75, 25), 0);
  EXPECT_EQ(Alpha(s, 51, 1), 0);  // outside the circle, inside its bounds
}

TEST(PainterTest, TransformsMoveRotateAndHideWhatFollows) {
  Surface s(100, 100);
  {
    Painter p(s);
    p.Save();
    p.Rotate(90, {50, 50});  // clockwise: the top edge goes to the right
    // After the quarter turn this rectangle covers x from 80 to 100 and y from 40 to 60.
    p.FillRect({40, 0, 20, 20}, Red);
    p.Restore();
    p.Save();
    // A zero scale cannot be inverted. It must neither throw nor affect what is painted after the
    // Restore, which the blue square below confirms.
    p.Scale(0, 1);
    p.FillRect({0, 0, 100, 100}, Blue);  // hidden, not an error
    p.Restore();
    p.Save();
    p.Scale(2, 2, {50, 50});
    // Scaling about (50, 50) doubles the distance from that point: 45 is 5 before it and moves to
    // 40.
    p.FillRect({45, 45, 10, 10}, Blue);  // 40..60 on the surface
    p.Restore();
  }
  EXPECT_EQ(s.PixelAt(90, 50), Red);
  EXPECT_EQ(Alpha(s, 50, 10), 0);
  EXPECT_EQ(s.PixelAt(41, 50), Blue);
  EXPECT_EQ(s.PixelAt(58, 58), Blue);
  EXPECT_EQ(Alpha(s, 38, 50), 0);
  EXPECT_EQ(Alpha(s, 5, 95), 0);
}

TEST(PainterTest, PartialFillsShowTheirShareFromTheirOrigin) {
  // Which quadrants of a square show: top left, top right, bottom right, bottom left.
  struct Case {
    PartialFill fill;
    std::array<bool, 4> shows;
  };
  // Radial shares are counted from the origin's side of the square. For example, 0.75 clockwise
  // from the bottom passes bottom left, top left and top right, leaving only the bottom right
  // empty. The amounts 0 and 1 must give nothing and everything, without a stray wedge.
  const Case cases[] = {
      {{FillMethod::Horizontal, 0.5f, FillOrigin::Left}, {true, false, false, true}},
      {{FillMethod::Horizontal, 0.5f, FillOrigin::Right}, {false, true, true, false}},
      {{FillMethod::Vertical, 0.5f, FillOrigin::Bottom}, {false, false, true, true}},
      {{FillMethod::Vertical, 0.5f, FillOrigin::Top}, {true, true, false, false}},
      {{FillMethod::Radial360, 0.25f, FillOrigin::Top, true}, {false, true, false, false}},
      {{FillMethod::Radial360, 0.25f, FillOrigin::Top, false}, {true, false, false, false}},
      {{FillMethod::Radial360, 0.5f, FillOrigin::Right, true}, {false, false, true, true}},
      {{FillMethod::Radial360, 0.75f, FillOrigin::Bottom, true}, {true, true, false, true}},
      {{FillMethod::Radial360, 0, FillOrigin::Bottom, true}, {false, false, false, false}},
      {{FillMethod::Radial360, 1, FillOrigin::Bottom, true}, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.fill.method) << " " << c.fill.amount << " "
                                    << static_cast<int>(c.fill.origin) << " " << c.fill.clockwise);
    Surface s(40, 40);
    {
      Painter p(s);
      p.Save();
      p.ClipFill({0, 0, 40, 40}, c.fill);
      p.FillRect({0, 0, 40, 40}, Red);
      p.Restore();
    }
    // One point for each quadrant, in the order of shows, kept away from the centre lines at 20
    // where the fills end.
    const int probes[4][2] = {{8, 12}, {28, 8}, {32, 28}, {12, 32}};
    for (int q = 0; q < 4; ++q) EXPECT_EQ(Alpha(s, probes[q][0], probes[q][1]) > 0.5f, c.shows[q]) << "quadrant " << q;
  }
}

TEST(PainterTest, ArcsAndTrails) {
  Surface s(100, 100);
  {
    Painter p(s);
    p.StrokeArc({50, 50}, 40, -90, 90, 6, Red);  // twelve to three o'clock
    const Point trail[] = {{10, 90}, {50, 90}, {90, 90}};
    // One alpha for each point, blended along the line between them: x = 30 is halfway from 0 to
    // 0.5, so about 0.25 is expected there.
    const float alphas[] = {0, 0.5f, 1};
    p.StrokePolyline(trail, 6, Blue, alphas);
  }
  // 40 x cos 45° is about 28, which puts the probe in the middle of the stroke.
  EXPECT_GT(Alpha(s, 50 + 28, 50 - 28), 0.9f);  // 45 degrees up right
  EXPECT_EQ(Alpha(s, 10, 50), 0);
  EXPECT_LT(Alpha(s, 12, 90), 0.1f);
  EXPECT_NEAR(Alpha(s, 30, 90), 0.25f, 0.08f);
  EXPECT_GT(Alpha(s, 88, 90), 0.9f);

  // A faded trail's joints neither overlap (darker beads) nor leave seams (lighter lines).
  Surface zigzag(100, 60);
  {
    Painter p(zigzag);
    const Point points[] = {{10, 30}, {30, 20}, {50, 30}, {70, 20}, {90, 30}};
    const float half[] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    p.StrokePolyline(points, 10, Blue, half);
    const Point still[] = {{50, 50}, {50, 50}, {50, 50}};
    // The span takes three of the five alphas to match the three points. Painting the same spot
    // three times at 0.5 would give 0.875, so the dot must be laid down once.
    p.StrokePolyline(still, 6, Blue, std::span(half, 3));  // one spot: a dot
  }
  // The first three probes sit at the inner joints, the fourth in the middle of a segment and the
  // last at the start. A joint painted twice would read 0.75.
  for (Point q : {Point{30, 21}, Point{50, 29}, Point{70, 21}, Point{20, 25}, Point{10, 30}})
    EXPECT_NEAR(Alpha(zigzag, static_cast<int>(q.x), static_cast<int>(q.y)), 0.5f, 0.02f) << q.x << "," << q.y;
  EXPECT_NEAR(Alpha(zigzag, 50, 50), 0.5f, 0.02f);

  Surface none(4, 4);
  Painter p(none);
  const Point two[] = {{0, 0}, {1, 1}};
  const float one[] = {1};
  // Two points with a single alpha: the counts must match, and a mismatch is refused.
  EXPECT_THROW(p.StrokePolyline(two, 1, Blue, one), host::ArgumentError);
}

TEST(SurfaceTest, WrapsWindowMemoryAndWritesPng) {
  std::vector<uint32_t> window(20 * 10, 0);
  // The surface paints straight into the vector, which must therefore outlive it. The last
  // argument is the row length in bytes, 4 for each pixel.
  auto s = Surface::Wrap(window.data(), 20, 10, 20 * 4);
  {
    Painter p(*s);
    p.Clear(Color::Rgba8(0x11, 0x22, 0x33));
    p.FillRect({10, 0, 10, 10}, Color{1, 1, 1, 0.5f});
  }
  EXPECT_EQ(window[0], 0xff112233u);
  // Each channel is averaged with 255: 0x11 gives 136 (0x88), 0x22 gives 144.5, rounded to 0x91,
  // and 0x33 gives 153 (0x99).
  EXPECT_EQ(window[15], 0xff889199u);  // half white over the ground

  rondix::test::TempDir dir;
  s->WritePng(dir / "shot.png");
  std::ifstream in(dir / "shot.png", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto back = Image::Decode(bytes);
  EXPECT_EQ(back->Width(), 20);
  EXPECT_EQ(back->RawPixel(0, 0), 0xff112233u);
  // The parent folder is not created on the way; the write fails instead.
  EXPECT_THROW(s->WritePng(dir / "no-such-folder" / "x.png"), host::IoError);
  // A row of 20 pixels needs 80 bytes, so with 40 the rows would overlap.
  EXPECT_THROW(Surface::Wrap(window.data(), 20, 10, 40), host::ArgumentError);
  EXPECT_THROW(Surface(0, 10), host::ArgumentError);
}

}  // namespace
