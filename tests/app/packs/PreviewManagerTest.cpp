/*
 * Drives the preview manager with a scripted player, real downloads from the local services and
 * the simulated clock. Starting a preview fetches the file, makes an .mp3 copy in the cache
 * folder, loads that copy and then watches the player until it stops. The tests record the status
 * events in order, because that order is what listeners depend on when packs change or a fetch is
 * cancelled. The last test goes through the scene component, which builds its own manager and
 * passes the events on.
 */
#include "app/packs/preview/PreviewManager.h"
#include "app/packs/preview/PreviewManagerBehaviour.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/sdk/ProductAnalytics.h"
#include "tests/app/packs/PackServices.h"

#include <gtest/gtest.h>

using TreskScripts::Audio::Preview::PreviewManagerImpl;
using TreskScripts::Audio::Preview::PreviewStatus;
using TreskScripts::QUVFiles::DistantSamplePackContentImpl;
namespace fs = std::filesystem;

namespace {

// A player that plays until the test ends the track, and remembers what it was told.
struct TrackPlayer final : QUV::Audio::AudioPlayer {
  host::Event<bool>& PlayingStateChanged() override { return changed; }
  void Load(const std::string& fileUri) override { loaded.push_back(fileUri); }
  void Play() override { playing = true; }
  void Pause() override { playing = false; }
  // Stops are counted so that the tests can tell a real stop from a call that found nothing to
  // stop.
  void Stop() override { playing = false, ++stops; }
  bool IsPlaying() override { return playing; }
  float GetTotalTime() override { return 30; }
  float GetCurrentTime() override { return 0; }
  void Seek(float) override {}

  // This player does not raise the event, and its times are constant, so IsPlaying is what tells
  // the manager that a track has ended.
  host::Event<bool> changed;
  std::vector<std::string> loaded;
  bool playing = false;
  int stops = 0;
};

// A new pack object at each call, with no samples and just a preview id, which lets tests use two
// objects with the same pack id.
Gorrin::GorrinSamplePackPtr Pack(const std::string& id, const std::string& previewId) {
  return std::make_shared<const Gorrin::GorrinSamplePack>(id, id, "Rondix", std::vector<Gorrin::GorrinSample>{}, 120,
                                                          false, Gorrin::PackFilesIdContainer("", "", previewId, {}));
}

// The manager is given pointers to the player, the store and the sender, so it is declared after
// them and destroyed before them. The subscription comes last and goes first, while the events it
// writes to still exist.
struct Previews : testing::Test {
  rondix::test::PackServices services;
  DistantSamplePackContentImpl store{services.Files()};
  TrackPlayer player;
  TreskScripts::Event::AmplitudeSenderImpl amplitude;
  host::sdk::ProductAnalytics& analytics = host::sdk::ProductAnalytics::Instance("previews");
  std::optional<PreviewManagerImpl> previews;
  std::vector<std::pair<std::string, PreviewStatus>> events;
  host::Subscription subscription;

  void SetUp() override {
    services.Serve("trap-preview", "trap preview");
    services.Serve("lofi-preview", "lofi preview");
    amplitude.SetSdkReference(&analytics);
    previews.emplace(&player, &store, services.executor, nullptr, &amplitude);
    // Subscribed right after the manager is built, so no event of a test can be missed.
    subscription = previews->PreviewStatusChanged().Subscribe(
        [this](const Gorrin::GorrinSamplePackPtr& pack, PreviewStatus status) {
          events.emplace_back(pack->Id(), status);
        });
  }
  using Events = std::vector<std::pair<std::string, PreviewStatus>>;
  void RunUntilPlaying() {
    // The wait may also end by running out of time; the checks that follow it then fail, as the
    // result is not looked at here.
    services.RunUntil([&] { return player.playing; });
  }
};

}  // namespace

TEST_F(Previews, PlaysACopyOfTheFetchedFileUntilThePlayerStops) {
  auto trap = Pack("city_trap", "trap-preview");
  previews->StartPreview(trap, "suggestion");
  EXPECT_TRUE(previews->IsAPreviewAlreadyPlaying());
  // The pack asked about is another object with another preview id, so the match is made on the
  // pack's id.
  EXPECT_EQ(previews->GetPreviewStatus(Pack("city_trap", "other")), PreviewStatus::Playing) << "while it is fetched";
  // Loading is reported once the file has arrived, not when the fetch begins, although the preview
  // already counts as playing.
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(analytics.Records().size(), 1u);
  EXPECT_EQ(analytics.Records()[0].name, "audio_pack_previewed");
  RunUntilPlaying();
  const fs::path copy = services.home / "cache/trap-preview.mp3";
  EXPECT_EQ(player.loaded, (std::vector<std::string>{"file://" + copy.string()}));
  EXPECT_EQ(host::io::ReadFile(copy), "trap preview");
  EXPECT_EQ(events, (Events{{"city_trap", PreviewStatus::Loading}, {"city_trap", PreviewStatus::Playing}}));

  previews->StartPreview(trap, "suggestion");  // the same pack: left alone
  services.sim->RunFor(1);
  EXPECT_EQ(player.loaded.size(), 1u);
  EXPECT_EQ(player.stops, 0);
  EXPECT_EQ(analytics.Records().size(), 1u) << "a preview left alone is not reported again";

  // The flag is changed without raising an event, and the manager notices within a tenth of a
  // second of simulated time.
  player.playing = false;  // the track ends
  services.sim->RunFor(0.1);
  EXPECT_EQ(events.back(), (std::pair<std::string, PreviewStatus>{"city_trap", PreviewStatus::Stopped}));
  EXPECT_FALSE(previews->IsAPreviewAlreadyPlaying());
  EXPECT_EQ(previews->GetPreviewStatus(trap), PreviewStatus::Stopped);

  // The second preview of the file plays the copy it already made (here one of the fetched file's size).
  host::io::WriteFileAtomic(copy, "kept copy...");
  previews->StartPreview(trap, "lesson_list");
  EXPECT_TRUE(player.playing) << "the file is held now, so it plays within the call";
  EXPECT_EQ(host::io::ReadFile(copy), "kept copy...");

  // A copy a kill cut short is not played as it is: it is made again, whole.
  previews->StopPreview();
  services.sim->RunFor(0.1);
  // Eight bytes against the fetched file's twelve: the size gives the cut copy away, and it is
  // replaced before it is played.
  host::io::WriteFileAtomic(copy, "trap pre");
  previews->StartPreview(trap, "lesson_list");
  services.sim->RunFor(0.1);
  EXPECT_TRUE(player.playing);
  EXPECT_EQ(host::io::ReadFile(copy), "trap preview");
  size_t leftovers = 0;
  for (const auto& entry : fs::directory_iterator(services.home / "cache"))
    leftovers += entry.path().filename().string().find(".part-") != std::string::npos;
  // The copy is made under a temporary name containing .part-, and none of these may stay behind
  // in the cache folder.
  EXPECT_EQ(leftovers, 0u);
}

TEST_F(Previews, AnotherPackOrAStopEndsThePlayingPreview) {
  auto trap = Pack("city_trap", "trap-preview");
  auto lofi = Pack("lofi", "lofi-preview");
  previews->StartPreview(trap, "suggestion");
  RunUntilPlaying();
  events.clear();
  previews->StartPreview(lofi, "suggestion");
  // The playing track is stopped inside the call, before the new file has been fetched.
  EXPECT_EQ(player.stops, 1);
  RunUntilPlaying();
  EXPECT_EQ(events, (Events{{"city_trap", PreviewStatus::Stopped},
                            {"lofi", PreviewStatus::Loading},
                            {"lofi", PreviewStatus::Playing}}));
  events.clear();
  previews->StopPreview();
  EXPECT_FALSE(player.playing);
  EXPECT_EQ(events, (Events{{"lofi", PreviewStatus::Stopped}}));
  services.sim->RunFor(1);
  EXPECT_EQ(events.size(), 1u) << "the cancelled playback raises nothing more";
  previews->StopPreview();
  // One stop came from the change of pack and one from StopPreview. The repeated StopPreview found
  // nothing playing and did not reach the player.
  EXPECT_EQ(player.stops, 2);
}

TEST_F(Previews, AStopOrAnotherPackWhileTheFileIsFetchedCancelsTheFetch) {
  auto trap = Pack("city_trap", "trap-preview");
  auto lofi = Pack("lofi", "lofi-preview");
  previews->StartPreview(trap, "suggestion");
  previews->StopPreview();
  // Stopped comes without a Loading before it, as the file had not arrived yet; listeners must
  // cope with that order.
  EXPECT_EQ(events, (Events{{"city_trap", PreviewStatus::Stopped}}));
  EXPECT_FALSE(previews->IsAPreviewAlreadyPlaying());
  // The download itself runs on and its file is kept, which the next part of the test uses. What
  // is cancelled is the playing that would have followed.
  services.RunUntil([&] { return services.Files()->IsFileStoredLocally("trap-preview"); });
  services.sim->RunFor(0.5);
  EXPECT_TRUE(player.loaded.empty()) << "the answer of a cancelled fetch plays nothing";

  events.clear();
  previews->StartPreview(Pack("city_trap", "trap-preview"), "suggestion");  // now held: plays at once
  previews->StartPreview(lofi, "suggestion");                               // fetched: the first one stops
  RunUntilPlaying();
  services.sim->RunFor(0.5);
  // The first pack goes through all three states before the second reports anything, so events of
  // two previews do not mix.
  EXPECT_EQ(events, (Events{{"city_trap", PreviewStatus::Loading},
                            {"city_trap", PreviewStatus::Playing},
                            {"city_trap", PreviewStatus::Stopped},
                            {"lofi", PreviewStatus::Loading},
                            {"lofi", PreviewStatus::Playing}}));
  EXPECT_EQ(player.loaded.back(), "file://" + (services.home / "cache/lofi-preview.mp3").string());
  EXPECT_TRUE(player.playing);
}

// A failed fetch ends like a stop, with a single Stopped event, so the manager is free for another
// preview.
TEST_F(Previews, APreviewThatCannotBeFetchedEndsStopped) {
  previews->StartPreview(Pack("gone", "missing-preview"), "suggestion");
  services.RunUntil([&] { return !previews->IsAPreviewAlreadyPlaying(); });
  EXPECT_EQ(events, (Events{{"gone", PreviewStatus::Stopped}}));
  EXPECT_TRUE(player.loaded.empty());
}

// The scene's component: it builds the manager when it first runs, relays its reports, and on destruction
// takes the playing preview with it.
TEST_F(Previews, TheSceneComponentServesTheManagerAndRelaysItsReports) {
  using TreskScripts::Audio::Preview::PreviewManagerBehaviour;
  auto& behaviour = services.sim->anchor->GetNode().AddChild("PreviewManager").AddComponent<PreviewManagerBehaviour>();
  // The fields are filled before the clock runs, since the component builds its manager from them
  // when it first runs.
  behaviour.previewPlayer = &player;
  behaviour.packContentStore = &store;
  behaviour.asyncJobExecutor = services.executor;
  behaviour.amplitudeSender = &amplitude;
  auto trap = Pack("city_trap", "trap-preview");
  EXPECT_FALSE(behaviour.IsAPreviewAlreadyPlaying());
  EXPECT_EQ(behaviour.GetPreviewStatus(trap), PreviewStatus::Stopped) << "before it runs";
  // Questions are answered as if nothing were playing before the first run, but a start is
  // refused, as there is no manager yet to carry it out.
  EXPECT_THROW(behaviour.StartPreview(trap, "suggestion"), host::InvalidOperation);
  services.sim->RunFor(0.1);

  Events relayed;
  auto relay = behaviour.PreviewStatusChanged().Subscribe(
      [&](const Gorrin::GorrinSamplePackPtr& pack, PreviewStatus status) { relayed.emplace_back(pack->Id(), status); });
  behaviour.StartPreview(trap, "suggestion");
  EXPECT_TRUE(behaviour.IsAPreviewAlreadyPlaying());
  RunUntilPlaying();
  EXPECT_EQ(relayed, (Events{{"city_trap", PreviewStatus::Loading}, {"city_trap", PreviewStatus::Playing}}));
  EXPECT_EQ(behaviour.GetPreviewStatus(trap), PreviewStatus::Playing);

  // The component is destroyed in mid-preview. The executor belongs to the services and lives on,
  // so a routine left in it would go on working for a manager that no longer exists.
  behaviour.GetNode().Destroy();
  services.sim->RunFor(0.5);
  EXPECT_EQ(services.executor->RunningCount(), 0u) << "no playback routine outlives the manager";
}
