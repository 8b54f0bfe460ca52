// The file players: the native one heard through the host's audio source with its end raised on the main
// thread on the next frame, the logging wrapper of development builds, and the silent simulated player.
#include "app/audio/player/AudioPlayerFactory.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "tests/app/audio/SimulatedAudioPlayer.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace QUV::Audio {
namespace {

using rondix::test::sound::Sine;
using rondix::test::sound::WriteWav;

struct PlayerTest : testing::Test {
  PlayerTest() {
    // 48000 frames at 48000 a second make a track of one second. The folder is ready here although
    // it is declared further down, since members are initialised before the constructor body runs.
    WriteWav(dir / "track.wav", 48000, 48000, 2, [](int64_t i, int) { return Sine(440, i, 48000, 0.3); });
  }
  // Adds a new factory component on each call, so a DeviceInfo installed between two calls can
  // affect the second player.
  std::unique_ptr<AudioPlayer> Make() {
    return sim.anchor->GetNode().AddComponent<AudioPlayerFactory>().CreateAudioPlayer();
  }
  // A frame of the host, then its 800 frames of sound, as rondix-drive runs them.
  double Frame() {
    sim.Frame();
    // 800 stereo frames are 1600 interleaved samples. The sum of their squares is returned, which
    // is 0 for silence.
    std::vector<float> block(1600);
    sim.host.RenderAudio(block.data(), 800);
    double e = 0;
    for (float v : block) e += v * v;
    return e;
  }

  rondix::test::TempDir dir;
  rondix::test::SimulatedHost sim;
};

TEST_F(PlayerTest, PlaysThroughTheOutputAndRaisesItsEndOnTheMainThreadOnTheNextFrame) {
  auto player = Make();
  std::vector<std::pair<bool, bool>> events;  // playing, raised inside a frame
  // InFrame tells an event raised directly by the test's own call from one raised while the host
  // runs a frame.
  auto sub = player->PlayingStateChanged().Subscribe([&](bool p) { events.emplace_back(p, sim.host.InFrame()); });
  player->Play();  // nothing loaded: the event all the same
  player->Stop();
  EXPECT_EQ(events, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
  events.clear();

  player->Load("file://" + (dir / "track.wav").string());
  EXPECT_TRUE(events.empty()) << "loading raises nothing";
  EXPECT_NEAR(player->GetTotalTime(), 1.0f, 0.01f);
  // Leaves half a second of the track, 24000 frames or 30 calls of Frame.
  player->Seek(0.5f);
  EXPECT_FLOAT_EQ(player->GetCurrentTime(), 0.5f);
  player->Play();
  ASSERT_EQ(events.size(), 1u);
  double heard = 0;
  // A limit in real time ends the loop if the end event never comes; without it a failure would
  // hang the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (events.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    heard += Frame();
    std::this_thread::yield();
  }
  ASSERT_EQ(events.size(), 2u) << "the end of the track";
  EXPECT_EQ(events[1], std::make_pair(false, true));
  EXPECT_FALSE(player->IsPlaying());
  // A sine of level 0.3 has a mean square of 0.045, so half a second in two channels, 48000
  // samples, sums to about 2160. The bound of 100 leaves room for a lower volume but not for
  // silence.
  EXPECT_GT(heard, 100) << "the host's audio source plays it";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(events.size(), 2u) << "once";
}

TEST_F(PlayerTest, ADevelopmentBuildLogsEveryCall) {
  std::vector<std::string> lines;
  host::log::SetLevel(host::log::Level::Info);
  int id = host::log::AddListener([&](host::log::Level, std::string_view line) {
    if (line.find("AudioPlayer | ") != std::string_view::npos) lines.emplace_back(line);
  });
  auto release = Make();
  release->Play();
  release->IsPlaying();
  EXPECT_TRUE(lines.empty());

  auto info = host::device::DeviceInfo::Current();
  info.development = true;
  host::device::DeviceInfo::Install(info);
  auto debug = Make();
  int raised = 0;
  auto sub = debug->PlayingStateChanged().Subscribe([&](bool) { ++raised; });
  debug->Load("file://" + (dir / "track.wav").string());
  debug->Play();
  debug->Pause();
  debug->Seek(0.25f);
  debug->IsPlaying();
  debug->GetTotalTime();
  debug->Stop();
  // The listener writes to a local vector and the level is global, so both are undone before the
  // test ends.
  host::log::RemoveListener(id);
  host::log::SetLevel(host::log::Level::Warn);
  const char* expected[] = {"AudioPlayer | Load file://",
                            "AudioPlayer | Play",
                            "AudioPlayer | Pause",
                            "AudioPlayer | Seek 0.25",
                            "AudioPlayer | IsPlaying ? False",
                            "AudioPlayer | GetTotalTime ? 1",
                            "AudioPlayer | Stop"};
  // Asserted rather than expected, because the loop below indexes the expected array by the number
  // of lines.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
  // Play, Pause and Stop raise one event each; Load and Seek raise none.
  EXPECT_EQ(raised, 3) << "the wrapped player's events pass through";
}

TEST_F(PlayerTest, TheSimulatedPlayerKeepsTimeAndStopsByItself) {
  Internal::Simulated::SimulatedAudioPlayer player(sim.anchor);
  // Before a load, playing and reading the time are refused, while IsPlaying simply answers false.
  EXPECT_THROW(player.Play(), host::InvalidOperation);
  EXPECT_THROW(player.GetCurrentTime(), host::InvalidOperation);
  EXPECT_FALSE(player.IsPlaying());
  std::vector<bool> events;
  auto sub = player.PlayingStateChanged().Subscribe([&](bool p) { events.push_back(p); });
  player.Load("file:///nowhere.mp3");
  EXPECT_EQ(player.GetTotalTime(), 124.5f);
  player.Play();
  player.Play();  // already playing: nothing
  float furthest = 0;
  // Each step waits a quarter second of frames, so steps, not seconds, are what count.
  EXPECT_TRUE(sim.RunUntil(
      [&] {
        // The position returns to 0 at the end, so the furthest point has to be noted on the way.
        furthest = std::max(furthest, player.GetCurrentTime());
        return !player.IsPlaying();
      },
      200));
  EXPECT_EQ(furthest, 124.5f) << "498 steps; the 499th passes the end";
  EXPECT_EQ(player.GetCurrentTime(), 0.0f);
  EXPECT_EQ(events, (std::vector{true, false}));

  // A seek past the end is held at the length of the track.
  player.Seek(500);
  EXPECT_EQ(player.GetCurrentTime(), 124.5f);
  player.Seek(10);
  player.Play();
  // The first step after 10 lands on 10.25, where the pause catches it; the second of frames that
  // follows would otherwise have added more steps.
  EXPECT_TRUE(sim.RunUntil([&] { return player.GetCurrentTime() > 10; }));
  player.Pause();
  sim.RunFor(1);
  EXPECT_EQ(player.GetCurrentTime(), 10.25f) << "pausing keeps the position";
  player.Stop();
  EXPECT_EQ(player.GetCurrentTime(), 0.0f);
}

}  // namespace
}  // namespace QUV::Audio
