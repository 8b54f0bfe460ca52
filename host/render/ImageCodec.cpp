// PNG through libpng's simplified reader and JPEG through libjpeg, both into premultiplied words.
#include "host/core/Errors.h"
#include "host/render/detail/Pixels.h"

#include <fmt/format.h>
#include <png.h>

#include <jpeglib.h>
#include <bit>
#include <csetjmp>
#include <cstdio>

namespace host::render::detail {
namespace {

// Both decoders call this after reading the header and before sizing the pixel buffer, so a tiny
// file claiming a huge picture costs no memory. The limits are inclusive: by default a width of
// 8192 passes and 8193 throws.
void CheckLimits(const char* kind, long width, long height, const ImageLimits& limits) {
  if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight)
    throw FormatError(fmt::format("{} picture of {}x{} refused (at most {}x{})", kind, width, height, limits.maxWidth,
                                  limits.maxHeight));
}

// Rounds c * a / 255 to the nearest integer without dividing, for factors in 0..255. With c = 200
// and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100 (exactly 100.39).
inline uint32_t Mul255(uint32_t c, uint32_t a) {
  uint32_t t = c * a + 128;
  return (t + (t >> 8)) >> 8;
}

// Half-transparent red 0x80ff0000 becomes 0x80800000. Fully transparent pixels become 0, whatever
// colour they carried.
void Premultiply(std::span<uint32_t> pixels) {
  for (uint32_t& p : pixels) {
    uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    p = (a << 24) | (Mul255((p >> 16) & 0xff, a) << 16) | (Mul255((p >> 8) & 0xff, a) << 8) | Mul255(p & 0xff, a);
  }
}

// libjpeg reports errors by calling back; they and its warnings (a truncated or damaged stream only warns)
// jump back out of the reader. The functions that set the jump hold no object with a destructor.
struct JpegErrors {
  // Must stay the first member: JpegFail receives a pointer to mgr and casts it back to the whole
  // struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return. The text is formatted before the jump into the
// reader's own storage, where DecodeJpeg picks it up.
[[noreturn]] void JpegFail(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  c->err->format_message(c, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings come with a negative level; trace messages have 0 or more and are dropped.
void JpegMessage(j_common_ptr c, int level) {
  if (level < 0) JpegFail(c);
}

struct JpegReader {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  bool cmyk = false;

  // info.err points into this same object, so a reader must not be copied or moved.
  JpegReader() {
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.emit_message = JpegMessage;
    errors.message[0] = 0;
    jpeg_create_decompress(&info);
  }
  ~JpegReader() { jpeg_destroy_decompress(&info); }

  bool ReadHeader(std::span<const uint8_t> bytes) {
    if (setjmp(errors.jump)) return false;
    // libjpeg keeps the pointer, so the bytes must outlive Read as well.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // libjpeg converts YCCK to CMYK but not to RGB, so both kinds come out as CMYK for CmykToArgb.
    // This has to follow jpeg_read_header, which sets its own default output colour space.
    cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : (std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    return true;
  }

  // Rows land straight in `out`, four bytes a pixel either way.
  bool Read(uint32_t* out) {
    // The jump point set in ReadHeader ended when that function returned, so this one needs its
    // own.
    if (setjmp(errors.jump)) return false;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(out + static_cast<size_t>(info.output_scanline) * info.output_width);
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
  }
};

// Adobe writes CMYK inverted, which is what nearly every CMYK JPEG is.
void CmykToArgb(std::span<uint32_t> pixels) {
  // Inverted, 255 means no ink: bytes 255, 255, 255, 255 give white, and a key byte of 0 gives
  // black.
  for (uint32_t& p : pixels) {
    auto b = reinterpret_cast<const uint8_t*>(&p);
    uint32_t k = b[3];
    uint32_t r = Mul255(b[0], k), g = Mul255(b[1], k), bl = Mul255(b[2], k);
    p = 0xff000000u | (r << 16) | (g << 8) | bl;
  }
}

}  // namespace

Pixels DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw FormatError(fmt::format("damaged PNG: {}", image.message));
  // Declared ahead of the limit check so that a refused picture still frees libpng's state.
  struct Release {
    png_image* image;
    ~Release() { png_image_free(image); }
  } release{&image};
  CheckLimits("PNG", image.width, image.height, limits);
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  Pixels out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  out.data.resize(static_cast<size_t>(out.width) * out.height);
  if (!png_image_finish_read(&image, nullptr, out.data.data(), out.width * 4, nullptr))
    throw FormatError(fmt::format("damaged PNG: {}", image.message));
  Premultiply(out.data);
  return out;
}

Pixels DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  JpegReader reader;
  if (!reader.ReadHeader(bytes)) throw FormatError(fmt::format("damaged JPEG: {}", reader.errors.message));
  CheckLimits("JPEG", reader.info.image_width, reader.info.image_height, limits);
  Pixels out{static_cast<int>(reader.info.image_width), static_cast<int>(reader.info.image_height), {}};
  out.data.resize(static_cast<size_t>(out.width) * out.height);
  if (!reader.Read(out.data.data())) throw FormatError(fmt::format("damaged JPEG: {}", reader.errors.message));
  if (reader.cmyk) CmykToArgb(out.data);
  return out;
}

}  // namespace host::render::detail
