// Frames decoded on the decoder's own thread, in order, with the right colours, again after a rewind; and
// files that are not video fail instead of hanging.
#include "host/media/VideoDecoder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace host::media {
namespace {
using rondix::test::SourceDir;
using rondix::test::TempDir;

// The decoder runs on a real thread: wait for it with a deadline instead of a fixed pause.
template <class F>
bool Eventually(F condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

std::vector<VideoFrame> DrainToEnd(VideoDecoder& decoder) {
  std::vector<VideoFrame> frames;
  Eventually([&] {
    while (auto f = decoder.TakeFrame()) frames.push_back(std::move(*f));
    return decoder.GetState() == VideoDecoder::State::Ended && !decoder.PeekTime();
  });
  return frames;
}

uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }
bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 24) return false;
  return true;
}

const auto Fixture = [] { return SourceDir() / "tests/fixtures/media/red-blue.mp4"; };

TEST(VideoDecoderTest, DecodesEveryFrameInOrderAndAgainAfterRewind) {
  VideoDecoder decoder(Fixture());
  std::vector<VideoFrame> frames = DrainToEnd(decoder);
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(decoder.Width(), 32);
  EXPECT_EQ(decoder.Height(), 16);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i].time, frames[i - 1].time);
  EXPECT_TRUE(Near(Rgb(frames.front().pixels[100]), 0xFF0000)) << std::hex << frames.front().pixels[100];
  EXPECT_TRUE(Near(Rgb(frames.back().pixels[100]), 0x0000FF)) << std::hex << frames.back().pixels[100];
  EXPECT_EQ(frames.front().pixels.size(), 32u * 16u);
  EXPECT_EQ(frames.front().pixels[0] >> 24, 0xFFu);

  decoder.Rewind(0);
  std::vector<VideoFrame> again = DrainToEnd(decoder);
  ASSERT_EQ(again.size(), 6u);
  EXPECT_DOUBLE_EQ(again.front().time, frames.front().time);
}

TEST(VideoDecoderTest, KeepsOnlyAFewFramesAheadOfTheReader) {
  VideoDecoder decoder(Fixture());
  ASSERT_TRUE(Eventually([&] { return decoder.PeekTime().has_value(); }));
  // Unread frames hold the thread back; it has not reached the end of a six-frame file.
  EXPECT_NE(decoder.GetState(), VideoDecoder::State::Ended);
}

TEST(VideoDecoderTest, FilesThatAreNotVideoFail) {
  TempDir dir;
  std::ofstream(dir / "noise.mp4") << "not a video at all";
  for (const auto& path : {dir / "noise.mp4", dir / "missing.mp4"}) {
    VideoDecoder decoder(path);
    ASSERT_TRUE(Eventually([&] { return decoder.GetState() == VideoDecoder::State::Failed; })) << path;
    EXPECT_FALSE(decoder.Error().empty());
    EXPECT_FALSE(decoder.TakeFrame());
  }
}

TEST(VideoDecoderTest, DestroyingItMidStreamStopsTheThread) {
  for (int i = 0; i < 5; ++i) {
    VideoDecoder decoder(Fixture());
    Eventually([&] { return decoder.PeekTime().has_value(); });
  }
}

}  // namespace
}  // namespace host::media
