#pragma once
// Test material made by code and the measurements that stand in for listening.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace rondix::test::sound {

// Writes 16-bit or float PCM WAV; `frame(i, channel)` gives each sample.
inline void WriteWav(const std::filesystem::path& path, int64_t frames, int rate, int channels,
                     const std::function<float(int64_t, int)>& frame) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(frames * channels * 4);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(3),
      u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate * channels * 4)),
      u16(static_cast<uint16_t>(channels * 4)), u16(32);
  out.write("data", 4), u32(bytes);
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      float v = frame(i, c);
      out.write(reinterpret_cast<const char*>(&v), 4);
    }
}

inline float Sine(double hz, int64_t i, int rate = 48000, double amp = 0.5) {
  return static_cast<float>(amp * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
}

// Encodes with the command-line tool, for formats the program only reads.
inline bool Transcode(const std::filesystem::path& in, const std::filesystem::path& out, const std::string& args) {
  std::string cmd = "ffmpeg -v error -y -i '" + in.string() + "' " + args + " '" + out.string() + "'";
  return std::system(cmd.c_str()) == 0;
}

// Power of one frequency in a stretch of one channel of interleaved stereo.
inline double Goertzel(const float* interleaved, int64_t frames, int channel, double hz, int rate = 48000) {
  double w = 2 * std::numbers::pi * hz / rate, k = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (int64_t i = 0; i < frames; ++i) {
    double s = interleaved[2 * i + channel] + k * s1 - s2;
    s2 = s1, s1 = s;
  }
  return (s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(frames * frames);
}

inline std::vector<float> Noise(int64_t frames, float amp, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-amp, amp);
  std::vector<float> v(static_cast<size_t>(frames) * 2);
  for (auto& x : v) x = d(rng);
  return v;
}

inline double Db(double ratio) { return 10 * std::log10(ratio + 1e-30); }

}  // namespace rondix::test::sound
