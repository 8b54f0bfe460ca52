// The recorder captures what was played and encodes it to AAC that decodes back to the same music; the
// file player streams, seeks and completes; neither allocates on the audio path.
#include "host/media/AudioStream.h"
#include "host/sound/ClipPlayer.h"
#include "host/sound/FilePlayer.h"
#include "host/sound/LoopEngineSource.h"
#include "host/sound/OutputMix.h"
#include "host/sound/RondixAudioEngine.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <thread>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define RONDIX_SANITIZED 1  // the sanitizer runtime owns operator new
#endif
#endif

namespace {
// The flag belongs to one thread and the total to all, so what decoder and worker threads allocate
// while a block renders is left out of the count.
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
}  // namespace

#ifndef RONDIX_SANITIZED
// Counts allocations made by the thread that arms the counter: the audio path must make none.
void* operator new(size_t size) {
  if (t_counting) g_allocations.fetch_add(1);
  // malloc(0) may return null, which would read here as out of memory, so a request for nothing
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  // A release counts like an allocation: freeing memory on the audio path fails the test as well.
  if (t_counting) g_allocations.fetch_add(1);
  std::free(p);
}
// Forwards the sized form, so that either kind of delete is counted once and ends in the same
// free.
void operator delete(void* p, size_t) noexcept { operator delete(p); }
#endif

namespace host::sound {
namespace {
using rondix::test::TempDir;
using namespace rondix::test::sound;

// Waits for background work (a decoder thread) by polling, within a bound.
template <class F>
bool Eventually(F condition) {
  // The steady clock keeps the bound at ten seconds even if the system time is set meanwhile. The
  // condition runs at least once and on every turn, so callers can let it do work, such as
  // rendering the next block.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(RecorderTest, ARecordingDecodesToWhatWasPlayed) {
  TempDir dir;
  RondixAudioEngine engine({}, EngineOptions{2});
  engine.SetBPM(120);
  auto loop = dir / "tone.wav";
  // Each channel gets a pitch of its own, so swapped or mixed channels show up below. 96000 frames
  // are two seconds, which covers the whole recording without a wrap.
  WriteWav(loop, 96000, 48000, 2, [](int64_t i, int c) { return Sine(c == 0 ? 1000 : 2500, i, 48000, 0.4); });
  engine.LoadLoop(0, loop, 0);
  engine.WaitForLoads();
  engine.StartLoop(0, 0);
  engine.StartSequencer();
  engine.StartRecord(dir / "record.quva");
  std::vector<float> played, block(2 * 256);
  for (int i = 0; i < 375; ++i) {  // two seconds
    engine.Render(block.data(), 256);
    // A copy of what was rendered is the reference for both the raw file's size and the decoded
    // tones.
    played.insert(played.end(), block.begin(), block.end());
  }
  std::string raw = engine.StopRecord();
  ASSERT_EQ(raw, (dir / "record.quva").string());
  // The raw file is bare float samples without a header: 96000 frames of two channels at 4 bytes
  // make 768000 bytes.
  EXPECT_EQ(std::filesystem::file_size(raw), played.size() * sizeof(float)) << "every block reached the file";

  std::string aac = RondixAudioEngine::EncodeAudioFile(raw, dir / "take.aac");
  ASSERT_EQ(aac, (dir / "take.aac").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "take.aac.part"));
  // ffprobe judges the file independently of the decoder used below. The paths are quoted for the
  // shell, and the csv form without section names gives one line to compare.
  std::string probe = "ffprobe -v error -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 '" + aac +
                      "' > '" + (dir / "probe.txt").string() + "'";
  ASSERT_EQ(std::system(probe.c_str()), 0);
  std::ifstream probed(dir / "probe.txt");
  std::string line;
  std::getline(probed, line);
  EXPECT_EQ(line, "aac,48000,2");
  // Bytes times 8 over two seconds gives bits per second, so the file must hold at least 42500
  // bytes.
  EXPECT_GE(std::filesystem::file_size(aac) * 8 / 2, 170000u) << "about 192 kbit/s";

  auto back = media::DecodeAudioFile(aac, media::AudioFormats::Tracks, 10);
  // AAC codes 1024 samples to a frame, about 21 ms, so padding can shift the length a little; 0.05
  // seconds leaves room for that.
  EXPECT_NEAR(back.Seconds(), 2.0, 0.05);
  // Measuring starts one second in, away from the edges of the encoding. The window of 24000
  // frames holds 500 whole periods of 1000 Hz and 1250 of 2500 Hz, so neither tone leaks into the
  // other's reading.
  int64_t mid = 48000;
  for (int c = 0; c < 2; ++c) {
    double hz = c == 0 ? 1000 : 2500, other = c == 0 ? 2500 : 1000;
    double want = Goertzel(played.data() + 2 * mid, 24000, c, hz),
           got = Goertzel(back.samples.data() + 2 * mid, 24000, c, hz);
    EXPECT_NEAR(Db(got / want), 0, 1.0);
    EXPECT_LT(Db(Goertzel(back.samples.data() + 2 * mid, 24000, c, other) / got), -40) << "the channels stay apart";
  }
}

TEST(RecorderTest, FailuresGiveTheEmptyAnswer) {
  TempDir dir;
  RondixAudioEngine engine({}, EngineOptions{1});
  std::vector<float> block(2 * 256, 0.1f);
  engine.StartRecord("/dev/full");  // every write fails, as on a full disk
  for (int i = 0; i < 50; ++i) engine.Render(block.data(), 256);
  EXPECT_EQ(engine.StopRecord(), "");
  EXPECT_EQ(engine.StopRecord(), "") << "nothing is recording";
  EXPECT_EQ(RondixAudioEngine::EncodeAudioFile(dir / "missing.quva", dir / "x.aac"), "");
  // Eight zero bytes are one stereo frame of floats, so there is input to read and what fails is
  // the output path, whose directories do not exist. The length is passed because the text is all
  // NULs, and the temporary stream closes the file before the encoder opens it.
  std::ofstream(dir / "some.quva", std::ios::binary).write("\0\0\0\0\0\0\0\0", 8);
  EXPECT_EQ(RondixAudioEngine::EncodeAudioFile(dir / "some.quva", dir / "no" / "such" / "x.aac"), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()) || !std::filesystem::exists(dir / "no"));
}

// The threads of this process, by id.
std::set<std::string> Threads() {
  // The set keeps the ids sorted, which set_difference relies on when two of these snapshots are
  // compared.
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(entry.path().filename().string());
  return ids;
}

// How often a thread of this process has slept and been woken, from the kernel's count.
long Wakeups(const std::string& thread) {
  std::ifstream status("/proc/self/task/" + thread + "/status");
  // Two lines of the status file match, the voluntary and the nonvoluntary switches, and both are
  // added. If the file cannot be opened the loop never runs and the answer is 0.
  long total = 0;
  for (std::string line; std::getline(status, line);)
    if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
  return total;
}

TEST(FilePlayerTest, ADecoderWithNothingToDoSleepsUntilItHas) {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
  GTEST_SKIP() << "the race detector starts and wakes a thread of its own beside the player's";
#endif
#endif
  TempDir dir;
  auto wav = dir / "song.wav";
  WriteWav(wav, 48000 * 3, 48000, 2, [](int64_t i, int) { return Sine(440, i, 48000, 0.3); });
  // Taken before the player exists, so that the one id found only in the later snapshot is its
  // decoder's.
  auto before = Threads();
  FilePlayer player;
  std::vector<std::string> started;
  std::ranges::set_difference(Threads(), before, std::back_inserter(started));
  ASSERT_EQ(started.size(), 1u) << "the player starts its decoder";
  const std::string decoder = started[0];

  player.LoadFile(wav.string());
  OutputMix mix;
  mix.Add(&player);
  std::vector<float> block(2 * 256);
  player.Play();
  double energy = 0;
  // The audio thread hands chunks back; the decoder wakes for them and keeps ahead.
  ASSERT_TRUE(Eventually([&] {
    // The test plays the part of the audio device: the position moves on only as blocks are
    // rendered here.
    mix.Render(block.data(), 256);
    for (float v : block) energy += v * v;
    return player.GetCurrentTime() > 0.5f;
  }));
  // A sine of 0.3 has a mean square of 0.045, so half a second of stereo at full level sums to
  // about 2160; 10 only tells sound from silence.
  EXPECT_GT(energy, 10);
  player.Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the last refill done
  // Two kinds of idleness are held to the same limit: no rendering at all, and an output that goes
  // on calling the paused player, which must not wake the decoder either.
  for (const auto& [what, act] : {std::pair<const char*, std::function<void()>>{"paused", [] {}},
                                  {"paused, the output still rendered", [&] { mix.Render(block.data(), 256); }}}) {
    long asleep = Wakeups(decoder);
    // Thirty steps of 10 ms watch for about 0.3 seconds, long enough for a decoder that polls on a
    // short timer to be woken several times and exceed the one switch allowed.
    for (int i = 0; i < 30; ++i) act(), std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(Wakeups(decoder) - asleep, 1) << what;
  }
  // A request still wakes it: the seek is decoded and plays on from there.
  player.Seek(2.0f);
  player.Play();
  EXPECT_TRUE(Eventually([&] {
    mix.Render(block.data(), 256);
    // The seek alone could set the position to 2.0; passing 2.2 takes audio played from there.
    return player.GetCurrentTime() > 2.2f;
  }));
  mix.Remove(&player);
}

// Takes are encoded on the engine's workers, not on a thread of their own each, and an engine that goes while
// some are still queued encodes them all first: a take is never dropped.
TEST(RecorderTest, QueuedTakesShareTheEnginesWorkerAndAllEndBeforeItGoes) {
  TempDir dir;
  // The answers arrive on a worker thread, hence the lock. The mutex and the list are declared
  // outside the engine's scope so that they outlive every callback.
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, bool>> answers;
  {
    RondixAudioEngine engine({}, EngineOptions{1});
    std::vector<float> block(2 * 256, 0.1f);
    engine.StartRecord(dir / "record.quva");
    for (int i = 0; i < 94; ++i) engine.Render(block.data(), 256);  // half a second
    const std::string raw = engine.StopRecord();
    ASSERT_FALSE(raw.empty());
    // 94 blocks of 256 are 24064 frames, or 0.5013 seconds.
    EXPECT_NEAR(engine.RecordedSeconds(), 94 * 256 / 48000.0, 1e-9);
    for (int take = 0; take < 3; ++take)
      engine.EncodeAudioFileAsync(raw, dir / ("take" + std::to_string(take) + ".aac"),
                                  [&](bool ok, const std::string&) {
                                    std::lock_guard lock(mutex);
                                    answers.emplace_back(std::this_thread::get_id(), ok);
                                  });
  }
  // Read without the lock, because the engine's scope has closed and its destructor has waited for
  // the queued takes.
  ASSERT_EQ(answers.size(), 3u) << "every queued take is encoded before the engine goes";
  for (const auto& [thread, ok] : answers) {
    EXPECT_TRUE(ok);
    EXPECT_EQ(thread, answers.front().first) << "one worker for every take";
  }
  for (int take = 0; take < 3; ++take)
    EXPECT_NEAR(media::DecodeAudioFile(dir / ("take" + std::to_string(take) + ".aac"), media::AudioFormats::Tracks, 10)
                    .Seconds(),
                0.5, 0.05);
}

TEST(FilePlayerTest, StreamsSeeksPausesAndCompletesWhileTheEngineIsOff) {
  TempDir dir;
  auto wav = dir / "song.wav";
  WriteWav(wav, 48000 * 3, 48000, 2, [](int64_t i, int) { return Sine(440, i, 48000, 0.3); });
  // Without the Xing header the file does not state its number of frames, so the player has to
  // work out the length from the stream itself.
  ASSERT_TRUE(Transcode(wav, dir / "song.mp3", "-c:a libmp3lame -b:a 128k -write_xing 0"));
  std::atomic<int> completions{0};
  FilePlayer player([&] { ++completions; });
  // Given as a file URL here and as a bare path in the test above: LoadFile takes both.
  player.LoadFile("file://" + (dir / "song.mp3").string());
  EXPECT_NEAR(player.GetTotalTime(), 3.0, 0.06) << "the true time, without a header that says it";

  RondixAudioEngine engine({}, EngineOptions{1});
  engine.StopAudioEngine();
  LoopEngineSource loops(engine);
  OutputMix mix;
  mix.Add(&loops);
  mix.Add(&player);
  player.Seek(1.0f);
  // The position shows the target of the seek at once, before a block is rendered.
  EXPECT_FLOAT_EQ(player.GetCurrentTime(), 1.0f);
  player.Play();
  std::vector<float> block(2 * 256);
  double energy = 0;
  ASSERT_TRUE(Eventually([&] {
    mix.Render(block.data(), 256);
    for (float v : block) energy += v * v;
    return player.GetCurrentTime() > 1.5f;
  }));
  EXPECT_GT(energy, 10) << "it sounds while the loop engine is off";
  player.Pause();
  float paused = player.GetCurrentTime();
  // Twenty blocks are about 107 ms of output, in which a paused position must not move at all,
  // hence the exact comparison.
  for (int i = 0; i < 20; ++i) mix.Render(block.data(), 256);
  EXPECT_EQ(player.GetCurrentTime(), paused);
  EXPECT_FALSE(player.IsPlaying());
  player.Play();
  ASSERT_TRUE(Eventually([&] {
    mix.Render(block.data(), 256);
    return !player.IsPlaying();
  }));
  EXPECT_NEAR(player.GetCurrentTime(), player.GetTotalTime(), 0.05);
  // Waited for on its own, since the completion may be reported a moment after IsPlaying has
  // turned false.
  EXPECT_TRUE(Eventually([&] { return completions.load() == 1; }));
  mix.Remove(&player);
}

// An AAC track whose second half is noise decodes for about two seconds, then its decoder refuses a frame.
TEST(FilePlayerTest, ATrackThatFailsPartWayPlaysToThereAndCompletes) {
  TempDir dir;
  auto wav = dir / "song.wav";
  WriteWav(wav, 48000 * 4, 48000, 2, [](int64_t i, int) { return Sine(440, i, 48000, 0.3); });
  auto m4a = dir / "song.m4a";
  // With faststart the index stands at the front of the file, so noise over the back half spoils
  // only audio packets and the full four seconds are still announced.
  ASSERT_TRUE(Transcode(wav, m4a, "-c:a aac -b:a 128k -movflags +faststart"));
  {
    // Opening for both reading and writing keeps the existing content, where writing alone would
    // truncate it. The scope closes the stream, so the noise is on disk before the player loads
    // the file.
    std::fstream file(m4a, std::ios::in | std::ios::out | std::ios::binary);
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(m4a));
    file.seekp(size / 2);
    // A fixed seed spoils the file with the same bytes on every run.
    std::minstd_rand noise(7);
    for (auto at = size / 2; at < size; ++at) file.put(static_cast<char>(noise() >> 8));
  }
  std::atomic<int> completions{0};
  FilePlayer player([&] { ++completions; });
  player.LoadFile("file://" + m4a.string());
  EXPECT_NEAR(player.GetTotalTime(), 4.0, 0.06) << "its packets are all there";

  RondixAudioEngine engine({}, EngineOptions{1});
  engine.StopAudioEngine();
  LoopEngineSource loops(engine);
  OutputMix mix;
  mix.Add(&loops);
  mix.Add(&player);
  std::vector<float> block(2 * 256);
  double energy = 0;
  // Takes the running total of completions to wait for, not the number for this play: 1 after the
  // first, 2 after the second.
  auto playOut = [&](int completionsAfter) {
    player.Play();
    bool ended = Eventually([&] {
      mix.Render(block.data(), 256);
      for (float v : block) energy += v * v;
      return completions.load() == completionsAfter;
    });
    EXPECT_TRUE(ended) << "the end is reported";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GT(player.GetCurrentTime(), 1.5f) << "what decoded was played";
    EXPECT_LT(player.GetCurrentTime(), 2.5f);
  };
  playOut(1);
  EXPECT_GT(energy, 10);
  playOut(2);  // played again, it starts over and ends at the same place
  // About half a second more of output after the end, in which a repeated completion would show.
  for (int i = 0; i < 100; ++i) mix.Render(block.data(), 256);
  EXPECT_EQ(completions.load(), 2) << "once for each play";
  mix.Remove(&player);
}

// Measured on the path the application renders: the mix, with the loop engine as one of its sources.
TEST(AudioPathTest, RenderingAllocatesNothing) {
#ifdef RONDIX_SANITIZED
  // Under a sanitizer the counting operators are not compiled in, so the count would stay at zero
  // and the test would pass without measuring anything.
  GTEST_SKIP() << "counted in the plain build";
#endif
  TempDir dir;
  RondixAudioEngine engine({}, EngineOptions{4});
  // A beat of 29690.72 frames, so beats fall inside blocks and not on their edges.
  engine.SetBPM(97);
  for (int i = 0; i < 12; ++i) {
    auto path = dir / ("l" + std::to_string(i) + ".wav");
    WriteWav(path, 48000, 48000, 2, [i](int64_t f, int) { return Sine(100 + 50 * i, f, 48000, 0.1); });
    // Each loop has a group to itself, because starting a loop stops the one already playing in
    // its group.
    engine.LoadLoop(i, path, i);
  }
  auto shot = dir / "shot.wav";
  WriteWav(shot, 4800, 48000, 1, [](int64_t f, int) { return Sine(900, f, 48000, 0.3); });
  engine.LoadOneshot(0, shot, 0);
  engine.WaitForLoads();
  for (int e = 0; e < EffectCount; ++e) {
    engine.ActivateEffect(true, static_cast<Effect>(e));
    // Only even groups are sent, so the render mixes groups with effects and groups without.
    for (int g = 0; g < 12; g += 2) engine.SendGroupToEffect(true, g, static_cast<Effect>(e));
  }
  for (int i = 0; i < 12; ++i) engine.StartLoop(i, 0);
  engine.StartSequencer();
  // Recording runs during the measurement, so handing blocks to the recorder is counted too.
  engine.StartRecord(dir / "r.quva");
  ClipPlayer clips;
  int clip = clips.Load(shot);
  LoopEngineSource loops(engine);
  OutputMix mix;
  mix.Add(&loops);
  mix.Add(&clips);
  std::vector<float> block(2 * 256);
  mix.Render(block.data(), 256);  // first use of every buffer
  long during = 0;
  for (int round = 0; round < 200; ++round) {
    // Every twentieth round strikes both kinds of one-shot and flips a send: on at rounds 0 and
    // 40, off at 20 and 60.
    if (round % 20 == 0)
      engine.StartOneshot(0), clips.Play(clip), engine.SendGroupToEffect(round % 40 == 0, 1, Effect::Reverb);
    // The loop stopped and the loop started differ: round 30 stops loop 6 and starts loop 11.
    if (round % 30 == 0) engine.StopLoop(round % 12, 2), engine.StartLoop((round + 5) % 12, 4);
    engine.SetEffectXY(Effect::Delay, static_cast<float>(round % 7) / 7, 0.5f);
    g_allocations = 0;
    // Armed around the render alone. The commands above may allocate on the calling thread; what
    // the render does to carry them out may not.
    t_counting = true;
    mix.Render(block.data(), 256);
    t_counting = false;
    during += g_allocations.load();
  }
  EXPECT_EQ(during, 0);
  // A path in return shows that the recorder was still working to the end, so the zero was not
  // measured on one that had failed.
  EXPECT_NE(engine.StopRecord(), "");
  engine.DeliverReports();
}

}  // namespace
}  // namespace host::sound
