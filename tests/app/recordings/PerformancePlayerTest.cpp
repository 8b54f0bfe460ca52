// The recordings player over the application's real file player, on a saved recording's AAC file: each state
// is reported (some twice, as screens expect), a play asked before any load waits for one, and the end of the
// file arrives on the main thread. The silent player keeps time on a job instead.
#include "app/analytics/EventManager.h"
#include "app/audio/player/AudioPlayerFactory.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "host/core/Log.h"
#include "host/media/AacEncoder.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/event-kit/Event.h"
#include "kits/event-kit/EventSender.h"
#include "tests/app/recordings/PerformancePlayerImplDummy.h"
#include "tests/app/recordings/RecordingsFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace TreskScripts::Performance {
namespace {

using QUV::Kit::BaseKit::Utils::PreconditionError;

// Builds the real event sender, event manager and recordings store, and saves two short takes that
// the tests load. Tests make their own player, subscribe through Record and compare the ordered
// list in reports, clearing it between phases so that each comparison covers one action.
class PerformancePlayerTest : public testing::Test, public rondix::test::RecordingsFixture {
 protected:
  // The order matters: the sender is initialized with the installation provider, the event manager
  // is built on the sender, and SaveTake stores its record through the repository.
  PerformancePlayerTest() {
    installation = std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
    sender = std::make_unique<QUV::Kit::EventKit::EventSender>(sim->anchor, devices.get());
    sender->Initialize(installation.get(), true, true, "dev-key", "http://127.0.0.1:9/ev", "k", "");
    events = std::make_unique<TreskScripts::Event::EventManagerImpl>(sender.get());
    repository = std::make_unique<PerformanceRepositoryImpl>(storage.get(), DeviceTarget::Android);
    first = SaveTake("city_trap_1", 0.5);
    second = SaveTake("city_trap_2", 0.3);
  }

 public:
  // Users go before what they use: the event manager was given a raw pointer to the sender, and
  // the sender one to the installation provider, which is a member and so outlives this body.
  ~PerformancePlayerTest() override {
    repository.reset();
    events.reset();
    sender.reset();
  }

 protected:
  // A recording as the recorder leaves it: a real AAC file, then the store's record.
  Performance SaveTake(const std::string& id, double seconds) {
    // The record holds whole seconds, rounded up, so the takes of 0.5 and 0.3 seconds are both
    // entered as 1.
    auto pending = Recorded(id, "city_trap", static_cast<int>(std::ceil(seconds)));
    host::media::AacEncoder encoder(Utils::BuildEncodedFilePath(DeviceTarget::Android, id));
    // Two interleaved channels at 48000 frames a second: 0.5 seconds gives 24000 frames, so 48000
    // floats.
    std::vector<float> block(static_cast<size_t>(seconds * 48000) * 2);
    for (size_t i = 0; i < block.size(); ++i) {
      const size_t frame = i / 2;  // both channels of a frame carry the same sample
      block[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(frame) / 48000));
    }
    // The length is passed in frames, not floats, hence the division by the two channels.
    encoder.Write(block.data(), static_cast<int64_t>(block.size() / 2));
    // The file is finished before its record is saved, so a stored performance has its complete
    // audio behind it.
    encoder.Finish();
    return *repository->SavePerformance(pending);
  }
  std::unique_ptr<QUV::Audio::AudioPlayer> MakeSoundPlayer() {
    return sim->anchor->GetNode().AddComponent<QUV::Audio::AudioPlayerFactory>().CreateAudioPlayer();
  }
  // A frame of the host and its 800 frames of sound, as rondix-drive runs them; the energy heard.
  double Frame() {
    sim->Frame();
    // Room for 800 stereo frames, a sixtieth of a second at 48000 frames a second. The sum of
    // squares taken from it is zero for silence and grows with whatever sounds.
    std::vector<float> block(1600);
    sim->host.RenderAudio(block.data(), 800);
    double e = 0;
    for (float v : block) e += v * v;
    return e;
  }
  host::Subscription Record(PerformancePlayer& player) {
    return player.PlayingStateChanged().Subscribe([this](bool playing) { reports.push_back(playing); });
  }

  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation;
  std::unique_ptr<QUV::Kit::EventKit::EventSender> sender;
  std::unique_ptr<TreskScripts::Event::EventManagerImpl> events;
  std::unique_ptr<PerformanceRepositoryImpl> repository;
  Performance first, second;
  std::vector<bool> reports;
};

// Follows one player through load, seek, play, natural end, stop and pause. The number of reports
// tells who spoke: the player reports each request itself, and the file player adds a report when
// its own state really changes.
TEST_F(PerformancePlayerTest, ASavedRecordingPlaysToItsEndAndStaysLoaded) {
  auto sound = MakeSoundPlayer();
  PerformancePlayerImpl player(sound.get(), devices.get(), events.get());
  auto sub = Record(player);
  EXPECT_EQ(player.GetLoadedPerformance(), std::nullopt);
  player.Load(first);
  EXPECT_TRUE(reports.empty()) << "loading reports nothing";
  EXPECT_EQ(player.GetLoadedPerformance(), first);
  player.Seek(0.2f);
  EXPECT_NEAR(player.GetCurrentTime(), 0.2f, 0.01f);

  player.Play();
  EXPECT_EQ(reports, (std::vector{true, true})) << "its own report, then the file player's";
  EXPECT_TRUE(player.IsPlaying());
  double heard = 0;
  // The wait is bounded by real time, so if the end is never reported the expectations below fail
  // instead of the test hanging.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (reports.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    heard += Frame();
    std::this_thread::yield();
  }
  EXPECT_EQ(reports, (std::vector{true, true, false})) << "the end of the file, once";
  // A tone of amplitude 0.3 averages 0.045 per squared sample, so at unchanged level some 220
  // samples are enough to pass 10, while silence stays at 0.
  EXPECT_GT(heard, 10) << "the recording was heard";
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.GetLoadedPerformance(), first);

  reports.clear();
  player.Stop();
  EXPECT_EQ(reports, std::vector{false}) << "nothing sounds: only its own report";
  player.Load(second);
  EXPECT_EQ(player.GetLoadedPerformance(), second);
  player.Play();
  // Cleared after Play, so that only the reports caused by the following stop are compared.
  reports.clear();
  player.Stop();
  EXPECT_EQ(reports, (std::vector{false, false})) << "the file player's report, then its own";
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.GetLoadedPerformance(), second);
  player.Play();
  reports.clear();
  player.Pause();
  EXPECT_EQ(reports, (std::vector{false, false}));
}

TEST_F(PerformancePlayerTest, APlayBeforeAnyLoadWaitsForTheNextLoad) {
  auto sound = MakeSoundPlayer();
  PerformancePlayerImpl player(sound.get(), devices.get(), events.get());
  auto sub = Record(player);
  player.Play();
  EXPECT_EQ(reports, std::vector{true});
  EXPECT_TRUE(player.IsPlaying());
  // The player already counts as playing while the file player is idle, because the request is
  // only remembered until a recording is loaded.
  EXPECT_FALSE(sound->IsPlaying());
  player.Load(first);
  EXPECT_TRUE(sound->IsPlaying()) << "started at once";
  EXPECT_EQ(reports, (std::vector{true, true}));
  // Silences the shared file player, so the last check of this test can only be about the second
  // player.
  player.Stop();

  PerformancePlayerImpl dropped(sound.get(), devices.get(), events.get());
  dropped.Play();
  dropped.Pause();
  EXPECT_FALSE(dropped.IsPlaying()) << "the pause dropped the waiting play";
  dropped.Load(second);
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(PerformancePlayerTest, EveryCollaboratorIsRequired) {
  auto sound = MakeSoundPlayer();
  EXPECT_THROW(PerformancePlayerImpl(nullptr, devices.get(), events.get()), PreconditionError);
  EXPECT_THROW(PerformancePlayerImpl(sound.get(), nullptr, events.get()), PreconditionError);
  EXPECT_THROW(PerformancePlayerImpl(sound.get(), devices.get(), nullptr), PreconditionError);
  // A real executor is needed so that the last case fails on the missing event manager alone; each
  // case leaves out exactly one collaborator.
  auto* executor = &sim->anchor->GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
  EXPECT_THROW(PerformancePlayerImplDummy(nullptr, events.get()), PreconditionError);
  EXPECT_THROW(PerformancePlayerImplDummy(executor, nullptr), PreconditionError);
}

TEST_F(PerformancePlayerTest, TheSilentPlayerKeepsTimeInHalfSecondsUpToTheDuration) {
  auto* executor = &sim->anchor->GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
  PerformancePlayerImplDummy player(executor, events.get());
  auto sub = Record(player);
  std::vector<std::string> errors;
  // Collects error lines only, and is removed right after the refused play so that later logging
  // can't change the count. It writes to a local vector by reference, so it must not outlive this
  // test.
  int listener = host::log::AddListener([&](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Error) errors.emplace_back(line);
  });
  player.Play();
  host::log::RemoveListener(listener);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Can not play performance - none loaded!"), std::string::npos);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(player.IsPlaying());

  // A copy with a Duration of 2 instead of the stored 1, which gives the clock several steps to be
  // watched. The silent player reads only the record, so the length of the audio file doesn't
  // matter.
  Performance take = first;
  take.Duration = 2;
  player.Load(take);
  // Counted before the play, so the check holds whatever events are already waiting.
  size_t sent = sender->PendingEvents().size();
  player.Play();
  EXPECT_EQ(sender->PendingEvents().size(), sent + 1);
  auto json = QUV::Kit::EventKit::Event::ToJson({sender->PendingEvents().back()});
  EXPECT_NE(json.find("user_record_played"), std::string::npos) << json;
  EXPECT_NE(json.find("catalog_my_record"), std::string::npos) << json;
  EXPECT_NE(json.find(take.Id), std::string::npos) << json;
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(reports, std::vector{true});

  float furthest = 0;
  EXPECT_TRUE(sim->RunUntil(
      [&] {
        // Samples the time whenever the condition is evaluated, because Stop resets it and the
        // peak couldn't be read afterwards. The value 2.0 is never seen here: the step that
        // reaches it sets the time back to 0 before control returns. Halves are exact in a float,
        // so the comparisons below can be exact.
        furthest = std::max(furthest, player.GetCurrentTime());
        return !player.IsPlaying();
      },
      10));
  EXPECT_EQ(furthest, 1.5f) << "the step that reaches the duration stops it";
  EXPECT_EQ(player.GetCurrentTime(), 0.0f);
  EXPECT_EQ(reports, (std::vector{true, false}));

  // Starts from 0.5, so the first step gives 1.0 and ends the wait. Two more seconds after the
  // pause would reach the Duration if the job still ran; the time staying at 1.0 and the executor
  // having no running job show that it was cancelled.
  player.Seek(0.5f);
  player.Play();
  EXPECT_TRUE(sim->RunUntil([&] { return player.GetCurrentTime() > 0.5f; }, 2));
  player.Pause();
  sim->RunFor(2);
  EXPECT_EQ(player.GetCurrentTime(), 1.0f) << "a pause keeps the time";
  EXPECT_EQ(executor->RunningCount(), 0u);
  EXPECT_EQ(player.GetLoadedPerformance(), take);
}

}  // namespace
}  // namespace TreskScripts::Performance
