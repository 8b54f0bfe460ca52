/*
 * Writes short WAV files into a temporary folder and reads them back byte by byte, to check the
 * header, the conversion from float to 16 bits and the failure on a bad path.
 */
#include "tools/drive/WavWriter.h"

#include "host/core/Errors.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace rondix::drive;

namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is made unsigned before the shift, since it could otherwise reach the sign bit of
  // an int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

int16_t Sample(const std::vector<uint8_t>& b, size_t index) {
  return static_cast<int16_t>(b[44 + 2 * index] | b[45 + 2 * index] << 8);
}

TEST(WavWriter, StreamsBlocksAndFixesTheHeaderWhenClosed) {
  rondix::test::TempDir dir;
  auto path = dir / "out.wav";
  {
    // The inner scope destroys the writer before the file is read, because the sizes in the header
    // are final only then.
    WavWriter wav(path, 48000, 2);
    const float first[] = {0.5f, -0.5f, 1.0f, -1.0f};
    const float second[] = {2.0f, -3.0f, NAN, 0.0f};  // clipped, and NaN is silence
    wav.Write(first, 2);
    wav.Write(second, 2);
    EXPECT_EQ(wav.Frames(), 4);
  }
  auto b = Bytes(path);
  ASSERT_EQ(b.size(), 44u + 4 * 4);
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  EXPECT_EQ(Le32(b, 4), 36u + 16);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Le32(b, 24), 48000u);
  EXPECT_EQ(Le32(b, 28), 48000u * 4);
  EXPECT_EQ(Le32(b, 40), 16u);
  // Full scale is 32767 both ways; 0.5 gives 16383.5, rounded to 16384.
  const int16_t expected[] = {16384, -16384, 32767, -32767, 32767, -32767, 0, 0};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Sample(b, i), expected[i]) << i;
}

TEST(WavWriter, AnUnwritablePathIsAnIoError) {
  EXPECT_THROW(WavWriter("/nonexistent-folder/x.wav", 48000, 2), host::IoError);
}

}  // namespace
