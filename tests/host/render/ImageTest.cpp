/*
 * Checks how pictures are decoded, refused, scaled and drawn, using PNGs encoded on the spot, a
 * JPEG fixture and hand-made pixel arrays. The helpers at the top forge file headers and build
 * options that differ from the defaults in one field. Drawing tests paint on a Surface inside an
 * inner block, so the Painter is gone before pixels are read back. RawPixel gives the stored
 * premultiplied value, whereas PixelAt on a surface gives colour with the alpha divided out.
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

// A fixture that cannot be opened gives an empty vector, not an error, so callers that cut or
// patch the bytes depend on it being present.
std::vector<uint8_t> ReadFixture(const char* name) {
  std::ifstream in(rondix::test::SourceDir() / "tests/host/render/fixtures" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A picture painted here and encoded, so the PNG path is tested on bytes we know.
std::vector<uint8_t> PngOf(int w, int h, Color color) {
  Surface s(w, h);
  // The temporary painter ends with this statement, before the surface is encoded.
  Painter(s).Clear(color);
  return s.EncodePng();
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table; it must match the
// standard one or the decoder would refuse the forged header for its checksum.
uint32_t Crc32(const uint8_t* data, size_t n) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the constant is
    // mixed in only for a set bit.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// PNG stores numbers with the highest byte first: 9000 is 0x2328 and becomes 00 00 23 28.
void PutBig32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// A PNG whose header claims another size, with a valid checksum, so only our limit can refuse it.
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
  auto bytes = PngOf(4, 4, colors::White);
  // The signature takes 8 bytes, the chunk length 4 and its type 4, which puts the width at 16 and
  // the height at 20. Five more header bytes follow, so the checksum starts at 29.
  PutBig32(&bytes[16], w);
  PutBig32(&bytes[20], h);
  PutBig32(&bytes[29], Crc32(&bytes[12], 17));  // over "IHDR" and its 13 bytes
  return bytes;
}

// Patches the size in the frame header, which has no checksum to renew. If no such marker is
// found, the bytes come back unchanged.
std::vector<uint8_t> JpegClaiming(uint16_t w, uint16_t h) {
  auto bytes = ReadFixture("red-blue.jpg");
  // Starts behind the two-byte start marker; the bound keeps bytes[i + 8], the last one written,
  // inside the vector.
  for (size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {  // start of frame: length, precision, height, width
      // Height comes before width, high byte first: 60000 is 0xEA60, stored as EA 60.
      bytes[i + 5] = h >> 8, bytes[i + 6] = h & 0xff, bytes[i + 7] = w >> 8, bytes[i + 8] = w & 0xff;
      break;
    }
  }
  return bytes;
}

ImageOptions Tinted(Color tint) {
  ImageOptions o;
  o.tint = tint;
  return o;
}
ImageOptions Fitted(ImageFit fit) {
  ImageOptions o;
  o.fit = fit;
  return o;
}
ImageOptions Sliced(NineSlice n) {
  ImageOptions o;
  o.nineSlice = n;
  return o;
}
ImageOptions Partial(PartialFill f) {
  ImageOptions o;
  o.partial = f;
  return o;
}

std::shared_ptr<const Image> Solid(int w, int h, uint32_t pixel) {
  // The cast makes the product a size_t, so it is not computed in int. Pixels are written as
  // 0xAARRGGBB.
  return Image::FromPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, pixel));
}

TEST(ImageTest, DecodesPngAndJpeg) {
  auto png = Image::Decode(PngOf(3, 2, Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(png->Width(), 3);
  EXPECT_EQ(png->Height(), 2);
  EXPECT_NEAR(png->RawPixel(2, 1) >> 24, 128, 1);           // kept premultiplied:
  EXPECT_NEAR((png->RawPixel(2, 1) >> 16) & 0xff, 128, 1);  // red at half alpha is 0x80 red
  EXPECT_EQ(png->RawPixel(2, 1) & 0xffff, 0u);

  auto jpeg = Image::Load(rondix::test::SourceDir() / "tests/host/render/fixtures/red-blue.jpg");
  ASSERT_EQ(jpeg->Width(), 32);
  ASSERT_EQ(jpeg->Height(), 16);
  // Sampled well inside each half of the 32-pixel width, with loose bounds below, because JPEG is
  // lossy and blurs colours near the boundary.
  const uint32_t left = jpeg->RawPixel(4, 8), right = jpeg->RawPixel(28, 8);
  EXPECT_EQ(left >> 24, 0xffu);
  EXPECT_GT((left >> 16) & 0xff, 200u);
  EXPECT_LT(left & 0xff, 50u);
  EXPECT_GT(right & 0xff, 200u);
  EXPECT_LT((right >> 16) & 0xff, 50u);
}

TEST(ImageTest, RefusesHostileBytes) {
  const auto png = PngOf(64, 64, Color{0.2f, 0.4f, 0.6f, 1});
  const auto jpeg = ReadFixture("red-blue.jpg");
  // n must not exceed b.size(), as the end iterator is not checked.
  auto first = [](const std::vector<uint8_t>& b, size_t n) { return std::vector<uint8_t>(b.begin(), b.begin() + n); };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ImageLimits limits;
  };
  // Empty braces for the limits mean the defaults; the 64-pixel picture with a limit of 32 is an
  // intact file refused for its width alone.
  const Case cases[] = {
      {"empty", {}, {}},
      {"text", {'<', 'h', 't', 'm', 'l', '>'}, {}},
      {"png signature only", first(png, 8), {}},
      {"png cut short", first(png, png.size() / 2), {}},
      {"png too wide for its limit", png, {32, 8192}},
      {"png claiming 9000 by 10", PngClaiming(9000, 10), {}},
      {"png claiming 100000 squared", PngClaiming(100000, 100000), {}},
      {"jpeg marker only", first(jpeg, 3), {}},
      {"jpeg cut short", first(jpeg, jpeg.size() / 2), {}},
      {"jpeg claiming 60000 squared", JpegClaiming(60000, 60000), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Image::Decode(c.bytes, c.limits), host::FormatError);
  }
  // Three pixels cannot fill 2 x 2. This is a caller's mistake, so it is an ArgumentError and not
  // a FormatError.
  EXPECT_THROW(Image::FromPixels(2, 2, std::vector<uint32_t>(3)), host::ArgumentError);
  EXPECT_THROW(Image::Load(rondix::test::SourceDir() / "tests/host/render/fixtures/none.png"), host::IoError);
}

TEST(ImageTest, TintMultipliesEveryChannel) {
  auto white = Solid(8, 8, 0xffffffffu);
  Surface s(16, 8);
  {
    Painter p(s);
    // White times the tint is the tint itself, so the pixels read back below should equal it.
    p.DrawImage(*white, {0, 0, 8, 8}, Tinted(Color::FromHex("#FF8000")));
    p.DrawImage(*white, {8, 0, 8, 8}, Tinted(Color{0, 0, 1, 0.5f}));
  }
  const Color orange = s.PixelAt(4, 4), faded = s.PixelAt(12, 4);
  EXPECT_NEAR(orange.r, 1, 0.01f);
  EXPECT_NEAR(orange.g, 0.5f, 0.01f);
  EXPECT_NEAR(orange.b, 0, 0.01f);
  EXPECT_NEAR(faded.a, 0.5f, 0.01f);
  // Blue reads as 1 and not 0.5 because PixelAt undoes the premultiplication.
  EXPECT_NEAR(faded.b, 1, 0.01f);
  EXPECT_NEAR(faded.r, 0, 0.01f);
}

TEST(ImageTest, FitModesPlaceThePicture) {
  auto wide = Solid(20, 10, 0xffff0000u);
  struct Case {
    ImageFit fit;
    bool top, middle;  // whether (20, 5) and (20, 20) of a 40x40 box show red
  };
  // The picture is 20 x 10. Fit doubles it to 40 x 20, centred on rows 10 to 30, which leaves row
  // 5 empty. Fill enlarges it four times to 80 x 40, and the box cuts off the sides.
  const Case cases[] = {{ImageFit::Stretch, true, true}, {ImageFit::Fit, false, true}, {ImageFit::Fill, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fit));
    Surface s(80, 40);
    {
      Painter p(s);
      p.DrawImage(*wide, {20, 0, 40, 40}, Fitted(c.fit));
    }
    // The box starts at x = 20, so surface column 40 is its middle.
    EXPECT_EQ(s.PixelAt(40, 5).a > 0.5f, c.top);
    EXPECT_EQ(s.PixelAt(40, 20).a > 0.5f, c.middle);
    EXPECT_EQ(s.PixelAt(10, 20).a, 0);  // Fill is cut at the box
  }
}

TEST(ImageTest, ShrinksOnceWithAnAreaFilterAndKeepsTheCopy) {
  // One-pixel stripes: a filter that samples instead of averaging would show black or white bands.
  std::vector<uint32_t> stripes(400 * 400);
  // i % 400 is the column; even ones are white and odd ones black.
  for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = ((i % 400) % 2 == 0) ? 0xffffffffu : 0xff000000u;
  auto image = Image::FromPixels(400, 400, stripes);
  Surface s(120, 120);
  for (int frame = 0; frame < 3; ++frame) {
    Painter p(s);
    p.DrawImage(*image, {0, 0, 50, 50});
  }
  EXPECT_EQ(image->CachedSizes(), 1);
  // Going from 400 to 50 pixels, each result pixel averages eight columns, four white and four
  // black, hence 0.5. Both edge columns are included.
  for (int x : {0, 13, 26, 49}) EXPECT_NEAR(s.PixelAt(x, 25).r, 0.5f, 0.03f) << x;

  // The size is the one on the surface: 100 units at half scale reuse the 50-pixel copy.
  {
    Painter p(s);
    p.Scale(0.5f, 0.5f);
    p.DrawImage(*image, {0, 0, 100, 100});
  }
  EXPECT_EQ(image->CachedSizes(), 1);
  {
    Painter p(s);
    // 60 x 30 is a new size on the surface, so a second copy is made. The grey average of 0.5
    // times the red tint leaves red at 0.5 and no green.
    p.DrawImage(*image, {60, 60, 60, 30}, Tinted(Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(image->CachedSizes(), 2);
  EXPECT_NEAR(s.PixelAt(90, 75).r, 0.5f, 0.03f);
  EXPECT_NEAR(s.PixelAt(90, 75).g, 0, 0.01f);

  // The copies are bounded however many sizes an animation passes through.
  for (int size = 10; size < 40; ++size) {
    Painter p(s);
    p.DrawImage(*image, {0, 0, static_cast<float>(size), static_cast<float>(size)});
  }
  EXPECT_LE(image->CachedSizes(), 6);
}

TEST(ImageTest, NineSliceKeepsItsBorders) {
  // A 30x30 frame: red border of 10, blue centre.
  std::vector<uint32_t> px(30 * 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) px[y * 30 + x] = (x >= 10 && x < 20 && y >= 10 && y < 20) ? 0xff0000ffu : 0xffff0000u;
  auto frame = Image::FromPixels(30, 30, px);
  Surface s(100, 40);
  {
    Painter p(s);
    // With borders of 10, the centre covers x from 10 to 90 and y from 10 to 30, and the probes
    // below lie close to either side of those lines.
    p.DrawImage(*frame, {0, 0, 100, 40}, Sliced({10, 10, 10, 10}));
  }
  auto red = [&](int x, int y) { return s.PixelAt(x, y).r > 0.9f && s.PixelAt(x, y).b < 0.1f; };
  auto blue = [&](int x, int y) { return s.PixelAt(x, y).b > 0.9f && s.PixelAt(x, y).r < 0.1f; };
  EXPECT_TRUE(red(5, 20));
  EXPECT_TRUE(red(94, 20));
  EXPECT_TRUE(red(50, 4));
  EXPECT_TRUE(red(50, 35));
  EXPECT_TRUE(blue(12, 20));  // the border stayed 10 wide instead of stretching to a third
  EXPECT_TRUE(blue(87, 20));
  EXPECT_TRUE(blue(50, 20));
}

TEST(ImageTest, PartialFillShowsAShareOfThePicture) {
  auto white = Solid(4, 4, 0xffffffffu);
  Surface s(40, 40);
  {
    Painter p(s);
    // A quarter of 40 is 10 pixels, so column 5 shows and column 15 does not.
    p.DrawImage(*white, {0, 0, 40, 20}, Partial({FillMethod::Horizontal, 0.25f, FillOrigin::Left}));
    p.DrawImage(*white, {0, 20, 40, 20}, Partial({FillMethod::Radial360, 0.5f, FillOrigin::Bottom, true}));
  }
  EXPECT_GT(s.PixelAt(5, 10).a, 0.9f);
  EXPECT_EQ(s.PixelAt(15, 10).a, 0);
  EXPECT_GT(s.PixelAt(5, 30).a, 0.9f);  // from the bottom clockwise through the left
  EXPECT_EQ(s.PixelAt(35, 30).a, 0);
  EXPECT_GT(s.PixelAt(19, 22).a, 0.9f);  // half a turn ends at the top
  // Columns 19 and 21 lie on either side of the centre line at x = 20, where the half turn starts
  // and ends.
  EXPECT_EQ(s.PixelAt(21, 22).a, 0);
}

}  // namespace
