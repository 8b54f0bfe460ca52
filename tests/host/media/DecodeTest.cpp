// Decoding to 48 kHz stereo without codec padding, and refusal of what is not a local file we read.
#include "host/core/Errors.h"
#include "host/media/AudioStream.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace host::media {
namespace {
using rondix::test::TempDir;
using namespace rondix::test::sound;

TEST(DecodeTest, EveryFormatDecodesToItsExactLength) {
  TempDir dir;
  const int64_t frames = 76543;  // no whole number of codec frames
  WriteWav(dir / "mono.wav", frames, 48000, 1, [](int64_t i, int) { return Sine(440, i); });
  struct Case {
    const char* file;
    const char* args;
    int64_t expected;
  };
  for (const Case& c :
       {Case{"a.opus", "-c:a libopus -b:a 96k", frames}, Case{"a.mp3", "-c:a libmp3lame -b:a 192k", frames},
        Case{"b.wav", "-ar 44100", frames * 44100 / 48000}}) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(Transcode(dir / "mono.wav", dir / c.file, c.args));
    DecodedAudio audio = DecodeAudioFile(dir / c.file, AudioFormats::Samples, 60);
    int64_t want = std::string(c.file) == "b.wav" ? frames : c.expected;
    EXPECT_NEAR(static_cast<double>(audio.Frames()), static_cast<double>(want), std::string(c.file) == "b.wav" ? 2 : 0);
    // Mono lands on both sides, at its level.
    double peak = 0;
    for (int64_t i = 10000; i < 20000; ++i) peak = std::max(peak, static_cast<double>(audio.samples[2 * i + 1]));
    EXPECT_NEAR(peak, 0.5, 0.03);
  }
  EXPECT_NEAR(ProbeDuration(dir / "a.mp3", AudioFormats::Tracks), frames / 48000.0, 0.002);
}

TEST(DecodeTest, RefusesWhatItDoesNotRead) {
  TempDir dir;
  std::ofstream(dir / "text.wav") << "just some words, not a RIFF header";
  WriteWav(dir / "long.wav", 48000 * 3, 48000, 1, [](int64_t, int) { return 0.1f; });
  ASSERT_TRUE(Transcode(dir / "long.wav", dir / "a.flac", "-c:a flac"));
  EXPECT_THROW(DecodeAudioFile(dir / "none.opus", AudioFormats::Samples, 60), IoError);
  EXPECT_THROW(DecodeAudioFile(dir.Path(), AudioFormats::Samples, 60), IoError);
  EXPECT_THROW(DecodeAudioFile(dir / "text.wav", AudioFormats::Samples, 60), FormatError);
  EXPECT_THROW(DecodeAudioFile(dir / "a.flac", AudioFormats::Tracks, 60), FormatError);
  EXPECT_THROW(DecodeAudioFile(dir / "long.wav", AudioFormats::Samples, 2), FormatError);

  // A rate just outside the range is refused before anything is decoded; one at its edge is read.
  struct Case {
    int rate;
    bool read;
  } rates[] = {{1, false}, {MinFileSampleRate - 1, false}, {MinFileSampleRate, true}, {MaxFileSampleRate, true}};
  for (const auto& c : rates) {
    auto file = dir / ("rate" + std::to_string(c.rate) + ".wav");
    const int64_t frames = std::max(60, c.rate / 10);  // a minute at 1 Hz, a tenth of a second at high rates
    WriteWav(file, frames, c.rate, 1, [](int64_t, int) { return 0.1f; });
    if (c.read)
      EXPECT_NEAR(static_cast<double>(DecodeAudioFile(file, AudioFormats::Samples, 60).Frames()),
                  static_cast<double>(frames) * 48000 / c.rate, 2)
          << c.rate;
    else
      EXPECT_THROW(DecodeAudioFile(file, AudioFormats::Samples, 60), FormatError) << c.rate;
  }
}

}  // namespace
}  // namespace host::media
