/*
 * Drives the sample manager through simulated frames and checks what comes out: callback answers,
 * events, engine state, analytics, and the files left in the data and cache folders. A derived
 * fixture subscribes to the manager's events and gathers them in vectors, and its helpers run
 * frames until an answer arrives, since downloads and encodings finish in real time. Tests that
 * stop and start again, or swap the manager, show what is read back from disk and what lived only
 * in memory. Others prepare the disk by hand, with torn captures, broken archives or folders in
 * the way of files, before the manager is asked to act. Replacements for fsync and rename record
 * the order of disk writes for the one test that arms them.
 */
#include "app/audio/RecordingFiles.h"
#include "app/packs/sample/BeatHighlight.h"
#include "app/packs/sample/RecentlyUsedSamplePackManager.h"
#include "app/recordings/store/PerformanceStorage.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "tests/app/packs/SampleManagerFixture.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <mutex>

using QUVAudio::RecordState;
using QUVAudio::SampleState;
using TreskScripts::Common::ScreenNavigationEnum;
using TreskScripts::Performance::Performance;
using TreskScripts::Sample::SamplePackDownloadStatus;

// Sees, in their order, the flushes and renames the program makes while armed: this program's own definitions
// come before the C library's, which they call.
namespace disk_order {
// Guards both fields below, since a flush or rename may come from another thread than the test's.
std::mutex mutex;
// While false, calls still reach the C library but are not noted, so only the test that sets it
// gathers events.
bool armed = false;
// Entries read "fsync <path>" or "rename <target>", in the order they were noted.
std::vector<std::string> events;
void Note(std::string event) {
  std::lock_guard lock(mutex);
  if (armed) events.push_back(std::move(event));
}
}  // namespace disk_order

// Being defined in the test program, it is found before the C library's function of the same name.
// It notes the path and then hands the call on, so files are still really flushed.
extern "C" int fsync(int fd) {
  // RTLD_NEXT looks for the definition after this one; a plain lookup could find this function
  // again and recurse without end. The static keeps the result, so the search runs once.
  static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  char target[4096] = {};
  // A descriptor carries no name, so the path is read from its link under /proc. readlink adds no
  // terminator and gives -1 on failure, hence the explicit length below and an empty path in that
  // case.
  const auto n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  disk_order::Note("fsync " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0));
  return real(fd);
}

// Same scheme as fsync above. The noexcept agrees with the C library's own declaration of rename.
extern "C" int rename(const char* from, const char* to) noexcept {
  static auto* real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  const int rc = real(from, to);
  // Only a rename that took place is noted, and after the fact. On failure nothing runs between
  // the real call and the return, so errno reaches the caller as rename left it.
  if (rc == 0) disk_order::Note("rename " + std::string(to));
  return rc;
}

namespace fs = std::filesystem;

namespace {

// The vectors grow through the whole test, from the constructor on. A test that wants only what
// follows some step clears the vector first, as several do with log, states and recordStates.
struct SampleManager : rondix::test::SampleManagerFixture {
  std::vector<std::pair<std::string, SamplePackDownloadStatus>> statuses;
  std::vector<std::string> log;  // loading answers and pack changes, in order
  std::vector<std::pair<std::string, SampleState>> states;
  std::vector<RecordState> recordStates;
  // The size tells that the event came; the optional inside tells whether it brought a
  // performance.
  std::vector<std::optional<Performance>> interrupted;
  // Declared last so that it is destroyed first: before the vectors its handlers write to, and
  // before the base destructor releases the manager.
  std::vector<host::Subscription> subscriptions;

  // The base constructor has already run Start(), so the manager exists by now.
  SampleManager() { Watch(); }
  // Subscriptions belong to one manager object. A test that replaces the manager and still wants
  // its events must call this again; the old subscriptions are dropped first.
  void Watch() {
    subscriptions.clear();
    subscriptions.push_back(manager->SamplePackDownloadStatusChanged().Subscribe(
        [this](const std::string& id, SamplePackDownloadStatus s) { statuses.emplace_back(id, s); }));
    subscriptions.push_back(manager->CurrentSamplePackIdChangedEvent().Subscribe(
        [this](const std::string& id) { log.push_back("changed " + id); }));
    subscriptions.push_back(manager->SampleStateChangedEvent().Subscribe(
        [this](const Gorrin::GorrinSample& s, SampleState state) { states.emplace_back(s.Id(), state); }));
    subscriptions.push_back(
        manager->RecordStateChanged().Subscribe([this](RecordState s) { recordStates.push_back(s); }));
    subscriptions.push_back(manager->RecordingInterrupted().Subscribe(
        [this](const std::optional<Performance>& p) { interrupted.push_back(p); }));
  }
  // Selects, noting the answer in the log; fails when it was answered inside the call.
  void SelectLogged(const std::string& id, ScreenNavigationEnum origin = ScreenNavigationEnum::CatalogueScreen) {
    // Captured by reference, so it tells the callback whether SetCurrentSamplePackId has returned
    // yet. The wait below keeps this local alive until the answer comes.
    bool inCall = true;
    manager->SetCurrentSamplePackId(id, origin, [this, id, &inCall](bool ok) {
      EXPECT_FALSE(inCall) << "answered inside the call";
      log.push_back((ok ? "loaded " : "failed ") + id);
    });
    inCall = false;
    // Counted after the call, so the wait ends with the first entry added by a later frame, be it
    // the answer or the pack change.
    size_t before = log.size();
    EXPECT_TRUE(FramesUntil([&] { return log.size() > before; }));
    // One more frame, so that what follows the first entry can be logged before a test compares
    // the whole log.
    Frame();
  }
  // True if the state was reported at some time since states was last cleared, even if the sample
  // has since moved on. GetSampleState gives the present state instead.
  bool Heard(const std::string& sampleId, SampleState state) {
    return std::ranges::find(states, std::pair(sampleId, state)) != states.end();
  }
  // Records a take of the given number of frames and waits for its encoding. A frame renders 800
  // audio frames at 48 kHz, so 60 of them make one second and Record(90) a take of 1.5 s.
  std::optional<Performance> Record(int frames) {
    manager->StartRecording();
    Frames(frames);
    float duration = manager->StopRecording();
    EXPECT_GT(duration, 0);
    // The outer optional says whether the callback came, the inner one whether the take was saved.
    // It is shared with the callback so that an answer arriving after the wait gave up still has
    // somewhere to go.
    auto result = std::make_shared<std::optional<std::optional<Performance>>>();
    manager->EncodeRecording([result](const std::optional<Performance>& p) { *result = p; }, duration);
    EXPECT_TRUE(FramesUntil([&] { return result->has_value(); }));
    // Folds "never answered" and "not saved" into an empty result; the check above tells the two
    // apart.
    return result->value_or(std::nullopt);
  }
  // The manager again, over the catalogue's packs and `extra`.
  void WithPacks(const std::vector<Gorrin::GorrinSamplePackPtr>& extra) {
    // The phase's callback dereferences manager, so it goes before the manager does and is added
    // again only once the new one stands.
    update.Reset();
    manager.reset();
    auto all = packs->GetAllSamplePack();
    all.insert(all.end(), extra.begin(), extra.end());
    manager = std::make_unique<TreskScripts::Sample::SampleManagerImpl>(
        all, lastUsed.get(), played.get(), recordings.get(), executor, events.get(), store.get(), amplitude.get());
    update = sim->host.AddPhase(host::Phase::Update, [this] { manager->Update(); });
    // The earlier subscriptions were to the manager just destroyed.
    Watch();
  }
  // Looks for the text anywhere inside the "value" string of the events still pending at the
  // sender. Each pending event must have such a string, as it is dereferenced unchecked.
  bool BackendSent(const std::string& text) {
    for (const auto& e : sender->PendingEvents())
      if (e.Find("value")->AsString()->find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(SampleManager, DownloadsLoadsPlaysRecordsAndFindsTheRecordingAfterARestart) {
  auto house = Pack("velvet_house");
  EXPECT_EQ(manager->GetSamplePackDownloadStatus(house), SamplePackDownloadStatus::NotDownloaded);
  // A pack that is not downloaded is refused by an exception from the call, not by a false answer.
  EXPECT_THROW(manager->SetCurrentSamplePackId("velvet_house", ScreenNavigationEnum::CatalogueScreen, {}),
               host::InvalidOperation);
  std::optional<bool> downloaded;
  manager->DownloadSamplePack(house, [&](bool ok) { downloaded = ok; });
  EXPECT_EQ(manager->GetSamplePackDownloadStatus(house), SamplePackDownloadStatus::Downloading);
  manager->DownloadSamplePack(house, [&](bool) { ADD_FAILURE() << "a second request is not answered"; });
  ASSERT_TRUE(FramesUntil([&] { return downloaded.has_value(); }));
  EXPECT_EQ(downloaded, true);
  // Exactly two entries, so the second request made during the download announced nothing either.
  EXPECT_EQ(statuses, (decltype(statuses){{"velvet_house", SamplePackDownloadStatus::Downloading},
                                          {"velvet_house", SamplePackDownloadStatus::Downloaded}}));

  SelectLogged("velvet_house");
  // The loading answer comes before the change event, and this comparison fixes that order.
  EXPECT_EQ(log, (std::vector<std::string>{"loaded velvet_house", "changed velvet_house"}));
  EXPECT_EQ(manager->GetCurrentSamplePackId(), "velvet_house");
  // Half of one beat at 124 beats a minute: 60 / 124 / 2, about 0.242 s. The highlight has
  // therefore taken up the chosen pack's tempo.
  EXPECT_FLOAT_EQ(TreskScripts::Sample::BeatHighlight::BeatHighlightHalfDuration(), 30.0f / 124);

  // The number in a sample's id is its index plus 36: index 0 is velvet_house_36, index 4 is
  // velvet_house_40 and index 20 is velvet_house_56.
  auto samples = house->Samples();
  // Two loops of different groups (a group plays one loop at a time) and a one-shot.
  manager->StartSample(std::vector{samples[0], samples[4], samples[20]});
  ASSERT_TRUE(FramesUntil([&] { return Heard("velvet_house_36", SampleState::Playing); }));
  EXPECT_TRUE(Heard("velvet_house_40", SampleState::Playing));
  EXPECT_TRUE(Heard("velvet_house_56", SampleState::Playing));
  EXPECT_GT(manager->GetOneShotDuration(samples[20]), 0);

  // 12.2 s of play: saved as 13 whole seconds.
  auto saved = Record(732);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->SamplePackId, "velvet_house");
  // 732 frames of 800 make 585600 audio frames, and 585600 / 48000 = 12.2 s, rounded up.
  EXPECT_EQ(saved->Duration, 13);
  EXPECT_EQ(saved->Id.rfind("velvet_house_", 0), 0u);
  EXPECT_EQ(saved->DisplayName.rfind("velvet_house_record_", 0), 0u);
  EXPECT_GT(fs::file_size(saved->AudioFilePath), 1000u);
  // The whole sequence since the test began: start, stop with the encoding under way, encoding
  // done.
  EXPECT_EQ(recordStates, (std::vector{RecordState::Recording, RecordState::Pending, RecordState::None}));
  EXPECT_FALSE(fs::exists(QUVAudio::RecordingFiles::RawCapturePath())) << "a saved take's capture goes";

  // From here on nothing comes from memory; the take, the last used pack and the download status
  // must all be found in the folders.
  Restart();
  auto kept = recordings->GetPerformanceById(saved->Id);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, *saved);
  EXPECT_EQ(lastUsed->ReadLastUsedSamplePackId(), "velvet_house");
  EXPECT_EQ(manager->GetSamplePackDownloadStatus(Pack("velvet_house")), SamplePackDownloadStatus::Downloaded);
}

TEST_F(SampleManager, SelectionRulesAnalyticsAndHistory) {
  std::vector<std::string> firsts;
  auto first =
      manager->OnNewSamplePackStateChangedEvent().Subscribe([&](const std::string& id) { firsts.push_back(id); });
  EXPECT_EQ(manager->GetDefaultSamplePack()->Id(), "city_trap");
  EXPECT_FALSE(manager->GetCurrentSamplePackId());
  EXPECT_THROW(manager->GetSamplePack("no_such_pack"), host::ArgumentError);
  EXPECT_THROW(manager->SetCurrentSamplePackId("no_such_pack", ScreenNavigationEnum::CatalogueScreen, {}),
               host::ArgumentError);

  // An empty callback is accepted; the change event is still raised.
  manager->SetCurrentSamplePackId("city_trap", ScreenNavigationEnum::LaunchScreen, {});
  EXPECT_TRUE(BackendSent("city_trap")) << "the backend hears of every selection";
  EXPECT_EQ(AnalyticsCount("pack_on_gorrin_screen_loaded"), 0u) << "but not product analytics, from the launch";
  // With no callback to write an answer, only the change event can fill the log here.
  FramesUntil([&] { return !log.empty(); });
  SelectLogged("rainy_lofi");
  EXPECT_EQ(AnalyticsCount("pack_on_gorrin_screen_loaded"), 1u);
  SelectLogged("city_trap");
  // city_trap was chosen twice but is named once: the event is for a pack's first selection, not
  // for each one.
  EXPECT_EQ(firsts, (std::vector<std::string>{"city_trap", "rainy_lofi"}));
  EXPECT_EQ(played->ReadSamplePacksIdsPlayed(), (std::set<std::string>{"city_trap", "rainy_lofi"}));

  // The current pack again: answered at once, and nothing else happens.
  log.clear();
  size_t events = sender->PendingEvents().size();
  bool answered = false;
  // Called directly because SelectLogged fails on an answer given inside the call, which is what
  // is expected here.
  manager->SetCurrentSamplePackId("city_trap", ScreenNavigationEnum::CatalogueScreen, [&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);
  // A few frames give anything put off to a later frame the chance to show up in the log or among
  // the pending events.
  Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(sender->PendingEvents().size(), events);

  // A pack not held is refused and the current one plays on.
  auto trapLoop = Pack("city_trap")->Samples()[0];
  manager->StartSample(trapLoop);
  ASSERT_TRUE(FramesUntil([&] { return manager->GetSampleState(trapLoop) == SampleState::Playing; }));
  EXPECT_THROW(manager->SetCurrentSamplePackId("iron_techno", ScreenNavigationEnum::CatalogueScreen, {}),
               host::InvalidOperation);
  EXPECT_EQ(manager->GetCurrentSamplePackId(), "city_trap");
  Frames(2);
  EXPECT_EQ(manager->GetSampleState(trapLoop), SampleState::Playing);
  // A try block instead of EXPECT_THROW because the message is checked too. The sample is a loop,
  // and only one-shots have such a duration.
  try {
    manager->GetOneShotDuration(trapLoop);
    ADD_FAILURE();
  } catch (const host::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Can't get oneShot duration for sample city_trap_36");
  }

  // Once another pack is chosen, what the engine reports is about that pack's samples alone.
  SelectLogged("rainy_lofi");
  states.clear();
  manager->StartSample(Pack("rainy_lofi")->Samples()[0]);
  ASSERT_TRUE(FramesUntil([&] { return Heard("rainy_lofi_36", SampleState::Playing); }));
  // Finding the prefix at position 0 means the id starts with it, so one late report about a
  // city_trap sample would fail this.
  for (const auto& [id, state] : states) EXPECT_EQ(id.rfind("rainy_lofi_", 0), 0u) << id;
}

TEST_F(SampleManager, APackHeldOnlyAsAZipIsUnpackedOrRefusedWithTheCurrentPackUnchanged) {
  SelectLogged("city_trap");
  auto* files = Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager();
  std::map<std::string, std::string> zips;
  // Fetching the files directly, not through the manager, leaves the archives on disk still
  // packed, so that unpacking falls to the selection.
  for (const char* id : {"velvet_house", "iron_techno"})
    files->RequestFilePath(
        SamplesFileId(id), [&, id](const Quv::Kit::QuvFiles::QuvFileData& f) { zips[id] = f.filePath; },
        [](const auto&) { ADD_FAILURE(); });
  ASSERT_TRUE(FramesUntil([&] { return zips.size() == 2; }));
  // The file is still held, so the selection is not refused up front by an exception; it fails
  // later, when the archive is opened.
  host::io::WriteFileAtomic(zips["iron_techno"], "not a zip at all");

  SelectLogged("velvet_house");
  EXPECT_EQ(log.back(), "changed velvet_house");
  // The unpacked folder is named after the samples file's id, not after the pack.
  EXPECT_TRUE(fs::is_directory(home / "cache/sample_pack" / SamplesFileId("velvet_house")));
  EXPECT_EQ(manager->GetAudioEngineRef().CurrentSamplePack()->Id(), "velvet_house");

  log.clear();
  SelectLogged("iron_techno");
  // The failed answer stands alone: no change event may follow it.
  EXPECT_EQ(log, (std::vector<std::string>{"failed iron_techno"}));
  EXPECT_EQ(manager->GetCurrentSamplePackId(), "velvet_house");
  // The engine is asked as well, since the manager could name the old pack while the engine had
  // already let go of it.
  EXPECT_EQ(manager->GetAudioEngineRef().CurrentSamplePack()->Id(), "velvet_house");
  EXPECT_EQ(lastUsed->ReadLastUsedSamplePackId(), "velvet_house");
}

TEST_F(SampleManager, AnEmbeddedPackWhoseArchiveIsGoneIsDownloadedOrReportedAsFailed) {
  // The system emptied the cache the embedded archives were unpacked into.
  Stop();
  // Done between Stop and Start, while no manager is running on the folder. Start(false) then
  // skips the unpacking that would fill it again.
  fs::remove_all(home / "cache");
  Start(false);
  // Start built a new manager, and the subscriptions were to the old one.
  Watch();
  auto trap = Pack("city_trap");
  // Local() says that the pack is an embedded one, not that its files are present, so it stays
  // true with the cache gone.
  ASSERT_TRUE(trap->Local());
  std::optional<bool> done;
  manager->DownloadSamplePack(trap, [&](bool ok) { done = ok; });
  ASSERT_TRUE(FramesUntil([&] { return done.has_value(); }));
  EXPECT_EQ(done, true);
  EXPECT_EQ(manager->GetSamplePackDownloadStatus(trap), SamplePackDownloadStatus::Downloaded);

  // With the cache emptied and the server stopped, nothing can supply rainy_lofi, which has not
  // been fetched since the restart.
  server->Stop();
  // Without this the next wait would end at once on the first download's answer.
  done.reset();
  manager->DownloadSamplePack(Pack("rainy_lofi"), [&](bool ok) { done = ok; });
  ASSERT_TRUE(FramesUntil([&] { return done.has_value(); }));
  EXPECT_EQ(done, false);
  EXPECT_EQ(statuses.back(), std::pair(std::string("rainy_lofi"), SamplePackDownloadStatus::NotDownloaded));
}

TEST_F(SampleManager, ChoosingAnotherPackDuringARecordingStopsAndSavesItFirst) {
  SelectLogged("city_trap");
  manager->StartSample(Pack("city_trap")->Samples()[0]);
  manager->StartRecording();
  Frames(120);
  // Drops the Recording entry, so that front() is the first state the selection itself causes.
  recordStates.clear();
  SelectLogged("rainy_lofi");
  ASSERT_FALSE(recordStates.empty());
  EXPECT_EQ(recordStates.front(), RecordState::Pending) << "the record button hears of the stop in the call";
  // The encoding runs in real time and may be over before the selection is. The pending state can
  // be checked only if it is not.
  if (interrupted.empty()) {
    EXPECT_EQ(manager->RecordingState(), RecordState::Pending) << "no new take over a capture still being encoded";
    // Asking for a new take while one is being encoded is ignored, with no exception.
    manager->StartRecording();
    EXPECT_EQ(manager->RecordingState(), RecordState::Pending);
  }
  ASSERT_TRUE(FramesUntil([&] { return !interrupted.empty(); }));
  ASSERT_TRUE(interrupted[0]);
  EXPECT_EQ(interrupted[0]->SamplePackId, "city_trap");
  // 120 frames of 800 are 96000 audio frames, exactly 2 s, so rounding up adds nothing.
  EXPECT_EQ(interrupted[0]->Duration, 2);
  EXPECT_TRUE(recordings->GetPerformanceById(interrupted[0]->Id));
  EXPECT_EQ(recordStates.back(), RecordState::None);
  EXPECT_EQ(manager->RecordingState(), RecordState::None);
  // Once the interrupted take is dealt with, recording works again under the new pack.
  manager->StartRecording();
  EXPECT_EQ(manager->RecordingState(), RecordState::Recording);
}

// What a run killed during a take leaves: the capture as far as its writer got (interleaved stereo float at
// 48 kHz, here a quiet tone and half a frame torn off at the end) and the note of its pack.
void LeaveCapture(double seconds, const std::string& pack, const std::string& name = "record.quva") {
  const auto frames = static_cast<size_t>(seconds * 48000);
  // Two floats a frame plus one for the torn half. For 2.5 s that is 120000 frames, 960000 bytes,
  // and 4 more.
  std::string bytes(frames * 2 * sizeof(float) + sizeof(float), '\0');
  auto* samples = reinterpret_cast<float*>(bytes.data());
  for (size_t i = 0; i < frames; ++i)
    samples[2 * i] = samples[2 * i + 1] = 0.2f * static_cast<float>(std::sin(2 * M_PI * 440 * i / 48000.0));
  host::io::WriteFileAtomic(QUVAudio::RecordingFiles::Folder() / name, bytes);
  // The note lies beside the capture under the same name plus ".pack". Its first line is the
  // pack's id; a second line, if present, is the id of the take already saved from it.
  host::io::WriteFileAtomic(QUVAudio::RecordingFiles::Folder() / (name + ".pack"), pack);
}

// A process id that no process holds any more: a child's, once it has ended and been reaped.
pid_t EndedPid() {
  const pid_t child = ::fork();
  // _exit ends the child at once, without running the exit handlers or flushing the buffers it
  // copied from the test program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(SampleManager, ATakeAKillCutShortIsSavedAtTheNextStartAndListed) {
  LeaveCapture(2.5, "rainy_lofi");
  auto result = std::make_shared<std::optional<std::optional<Performance>>>();
  // The return value says at once whether there is a capture to recover; the performance itself
  // comes later, through the callback.
  ASSERT_TRUE(manager->RecoverLeftoverRecording([result](const std::optional<Performance>& p) { *result = p; }));
  EXPECT_EQ(manager->RecordingState(), RecordState::Pending) << "no new take over the capture being recovered";
  ASSERT_TRUE(FramesUntil([&] { return result->has_value(); }));
  const auto saved = result->value_or(std::nullopt);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->SamplePackId, "rainy_lofi");
  // 2.5 s rounded up; the half frame at the end does no harm.
  EXPECT_EQ(saved->Duration, 3);
  EXPECT_EQ(saved->DisplayName.rfind("rainy_lofi_record_", 0), 0u);
  EXPECT_GT(fs::file_size(saved->AudioFilePath), 1000u);
  EXPECT_FALSE(fs::exists(QUVAudio::RecordingFiles::RawCapturePath()));
  EXPECT_FALSE(fs::exists(QUVAudio::RecordingFiles::CapturePackPath()));
  EXPECT_FALSE(manager->RecoverLeftoverRecording({})) << "recovered once";
  EXPECT_EQ(manager->RecordingState(), RecordState::None);
  // A kill between a take's save and the removal of its capture leaves a capture its take accounts for.
  LeaveCapture(1, "rainy_lofi\n" + saved->Id);
  // The note names a take that is already listed, so there is nothing to recover: the capture is
  // deleted and the list keeps its one entry.
  EXPECT_FALSE(manager->RecoverLeftoverRecording({}));
  EXPECT_FALSE(fs::exists(QUVAudio::RecordingFiles::RawCapturePath()));
  EXPECT_EQ(recordings->GetPerformances().size(), 1u);

  Restart();
  auto kept = recordings->GetPerformanceById(saved->Id);
  ASSERT_TRUE(kept) << "listed, not only on disk";
  EXPECT_EQ(*kept, *saved);
}

// A device can deliver fewer frames than the clock's time, or catch up with more: a take lasts as long as what
// it recorded.
TEST_F(SampleManager, ATakeLastsAsLongAsTheFramesItRecordedWhateverTheClockSays) {
  SelectLogged("city_trap");
  manager->StartSample(Pack("city_trap")->Samples()[0]);
  struct Case {
    int frames, audioPerFrame;
    float seconds;  // of audio; the clock gives frames / 60
    int32_t saved;
  };
  // 500 blocks of 400 are 200000 audio frames, 4.17 s, saved as 5, where the clock gives 8.33 s.
  // 300 blocks of 1200 are 360000, 7.5 s, saved as 8, where the clock gives 5 s. A duration taken
  // from the clock fails both cases.
  for (const Case c : {Case{500, 400, 200000 / 48000.0f, 5}, Case{300, 1200, 7.5f, 8}}) {
    manager->StartRecording();
    // The steps of Frame() written out, because that helper is fixed at 800 audio frames.
    for (int i = 0; i < c.frames; ++i) {
      sim->Frame();
      // Stereo, so two floats for each audio frame.
      std::vector<float> block(2 * static_cast<size_t>(c.audioPerFrame));
      sim->host.RenderAudio(block.data(), c.audioPerFrame);
    }
    const float duration = manager->StopRecording();
    EXPECT_NEAR(duration, c.seconds, 1e-3) << c.audioPerFrame;
    auto result = std::make_shared<std::optional<std::optional<Performance>>>();
    manager->EncodeRecording([result](const std::optional<Performance>& p) { *result = p; }, duration);
    ASSERT_TRUE(FramesUntil([&] { return result->has_value(); }));
    const auto saved = result->value_or(std::nullopt);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Duration, c.saved) << c.audioPerFrame;
  }
}

// A take that cannot be saved (its list cannot be written) leaves no encoded file that nothing names; its
// capture stays for the next start to try again.
TEST_F(SampleManager, ATakeThatCannotBeSavedLeavesNoOrphanedFile) {
  LeaveCapture(1, "city_trap");
  // The list's file name becomes a folder with something in it, so no file can be opened for
  // writing or renamed to that path.
  fs::create_directories(host::io::DataFolder() /
                         TreskScripts::Performance::FilePerformanceStorage::PerformanceIdsFileName / "in_the_way");
  auto result = std::make_shared<std::optional<std::optional<Performance>>>();
  // The recovery starts as usual; the failure shows only in the empty performance the callback
  // gets.
  ASSERT_TRUE(manager->RecoverLeftoverRecording([result](const std::optional<Performance>& p) { *result = p; }));
  ASSERT_TRUE(FramesUntil([&] { return result->has_value(); }));
  EXPECT_FALSE(result->value_or(std::nullopt));
  std::vector<std::string> left;
  // Looks for both names an encoded take can have: its final one and the temporary one it bears
  // while being written.
  for (const auto& entry : fs::directory_iterator(QUVAudio::RecordingFiles::Folder()))
    if (entry.path().extension() == ".aac" || entry.path().extension() == ".part") left.push_back(entry.path());
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_TRUE(fs::exists(QUVAudio::RecordingFiles::RawCapturePath()));
}

// A second instance on the same data folder neither takes up the first one's capture nor records into it.
TEST_F(SampleManager, ASecondInstanceKeepsItsCaptureApart) {
  LeaveCapture(1, "city_trap");
  const auto lock = QUVAudio::RecordingFiles::Folder() / ".owner.lock";
  // A flock lock belongs to the opened file, not to the process. This descriptor can therefore
  // stand for another instance although it lives in the same program.
  const int first = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // LOCK_NB makes a lock already held fail the test at once where it would otherwise hang.
  ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0) << "the first instance holds the folder";
  // Restarted with the lock held elsewhere, so the new manager finds the folder taken.
  Restart();
  EXPECT_FALSE(QUVAudio::RecordingFiles::OwnsSharedCapture());
  EXPECT_FALSE(manager->RecoverLeftoverRecording({})) << "the first instance's capture is its own";
  // Without the folder, captures go under a name carrying the process id, so instances do not
  // write into each other's.
  EXPECT_EQ(QUVAudio::RecordingFiles::RawCapturePath().filename(), "record-" + std::to_string(::getpid()) + ".quva");
  SelectLogged("city_trap");
  auto saved = Record(90);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(fs::exists(QUVAudio::RecordingFiles::Folder() / "record.quva")) << "untouched";
  ::close(first);
}

// A second instance killed during a take leaves its own capture; the owner recovers it once that instance is gone.
TEST_F(SampleManager, TheCaptureOfAKilledSecondInstanceIsRecoveredOnceItIsGone) {
  const std::string ended = "record-" + std::to_string(EndedPid()) + ".quva";
  // The parent process runs as long as this test does, so its id stands for an instance still at
  // work.
  const std::string alive = "record-" + std::to_string(::getppid()) + ".quva";
  LeaveCapture(1.5, "rainy_lofi", ended);
  LeaveCapture(1, "city_trap", alive);
  // Only the owner of the folder takes up captures left by others, so the rest of the test depends
  // on this.
  ASSERT_TRUE(QUVAudio::RecordingFiles::OwnsSharedCapture());
  auto result = std::make_shared<std::optional<std::optional<Performance>>>();
  ASSERT_TRUE(manager->RecoverLeftoverRecording([result](const std::optional<Performance>& p) { *result = p; }));
  ASSERT_TRUE(FramesUntil([&] { return result->has_value(); }));
  const auto saved = result->value_or(std::nullopt);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->SamplePackId, "rainy_lofi") << "named after the pack the other instance noted";
  // 1.5 s rounded up. The other capture lasts 1 s, so this also shows which of the two was
  // recovered.
  EXPECT_EQ(saved->Duration, 2);
  const auto folder = QUVAudio::RecordingFiles::Folder();
  // Neither the ended instance's names nor the shared ones may remain, or the next start would
  // find something to recover again.
  for (const auto& gone : {ended, ended + ".pack", std::string("record.quva"), std::string("record.quva.pack")})
    EXPECT_FALSE(fs::exists(folder / gone)) << gone;
  EXPECT_TRUE(fs::exists(folder / alive)) << "a running instance keeps its capture";
  // The running instance's capture is still in the folder, yet it does not count as a leftover.
  EXPECT_FALSE(manager->RecoverLeftoverRecording({}));
  Restart();
  EXPECT_TRUE(recordings->GetPerformanceById(saved->Id)) << "listed";
}

// After a power cut a record never names an empty file: the encoded take is flushed and in its place, and its
// folder flushed, before the take's record or the list that names it is put in place.
TEST_F(SampleManager, AnEncodedTakeIsOnTheDiskBeforeTheRecordThatNamesIt) {
  SelectLogged("city_trap");
  {
    std::lock_guard lock(disk_order::mutex);
    // Armed only after the pack is loaded, so the writes made by the selection stay out of the
    // list.
    disk_order::armed = true;
  }
  auto saved = Record(90);
  std::vector<std::string> events;
  {
    std::lock_guard lock(disk_order::mutex);
    disk_order::armed = false;
    events = std::move(disk_order::events);
  }
  for (auto& e : events)  // a flush names its file as the system resolves it; a rename, as the program does
    if (e.starts_with("rename ")) e = "rename " + fs::weakly_canonical(e.substr(7)).string();
  ASSERT_TRUE(saved);
  const auto audio = fs::weakly_canonical(saved->AudioFilePath);
  // The first time `event` is seen at or after `from`; the count of events when never.
  auto at = [&](const std::string& event, std::ptrdiff_t from = 0) {
    // Limiting `from` to the size keeps the start inside the vector. An event not found gives the
    // size, and so does each search that starts from there.
    return std::find(events.begin() + std::min(from, std::ssize(events)), events.end(), event) - events.begin();
  };
  // Each search starts where the one before it ended, so the three positions can only be found in
  // the required order: flush the temporary file, rename it, flush the folder.
  const auto flushed = at("fsync " + audio.string() + ".part"), placed = at("rename " + audio.string(), flushed),
             folder = at("fsync " + audio.parent_path().string(), placed);
  ASSERT_LT(flushed, std::ssize(events)) << "the encoded take is flushed";
  EXPECT_LT(flushed, placed);
  ASSERT_LT(placed, std::ssize(events)) << "and put in its place";
  EXPECT_LT(placed, folder) << "and its place flushed";
  ASSERT_LT(folder, std::ssize(events));
  // Shows that the loop below met at least one record or list; without it a run that saw none
  // would pass.
  bool named = false;
  for (auto i = 0; i < std::ssize(events); ++i) {
    const std::string& e = events[static_cast<size_t>(i)];
    // Only renames put a file in its place, and the take's own audio file has been checked above.
    if (!e.starts_with("rename ") || fs::path(e.substr(7)) == audio) continue;
    // What counts is a file with the take's id in its path, or the list of ids; other renames may
    // happen at any time.
    if (e.find(saved->Id) == std::string::npos &&
        fs::path(e.substr(7)).filename() != TreskScripts::Performance::FilePerformanceStorage::PerformanceIdsFileName)
      continue;
    named = true;
    EXPECT_GT(i, folder) << e << " is in place before the take it names is on the disk";
  }
  EXPECT_TRUE(named) << "the take's record and its list were seen written";
}

TEST_F(SampleManager, RecentlyUsedPacksFollowThePackChangesNewestFirst) {
  TreskScripts::RecentlyUsed::RecentlyUsedSamplePackStorageImpl file;
  // The file runs from oldest to newest, the reverse of what the manager gives.
  file.WriteRecentlyUsedSamplePackIds({"gone_pack", "velvet_house", "rainy_lofi", "iron_techno"});
  TreskScripts::RecentlyUsed::RecentlyUsedModule module(manager.get());
  auto recent = module.CreateRecentlyUsedSamplePackManager();
  EXPECT_EQ(recent->GetRecentlyUsedSamplePackIds(),
            (std::vector<std::string>{"iron_techno", "rainy_lofi", "velvet_house"}))
      << "a pack no longer in the catalogue is dropped";
  int changes = 0;
  auto s = recent->OnRecentlyUsedSamplePackIdsChangedEvent().Subscribe([&] { ++changes; });

  SelectLogged("city_trap");
  // Three ids are kept, so adding city_trap at the front pushes out velvet_house, the oldest.
  EXPECT_EQ(recent->GetRecentlyUsedSamplePackIds(),
            (std::vector<std::string>{"city_trap", "iron_techno", "rainy_lofi"}));
  SelectLogged("rainy_lofi");
  // rainy_lofi was already listed, so it moves to the newest place, last in the file, without
  // appearing twice or pushing another pack out.
  EXPECT_EQ(file.ReadRecentlyUsedSamplePackIds(), (std::vector<std::string>{"iron_techno", "city_trap", "rainy_lofi"}));
  EXPECT_EQ(changes, 2);
  // The newest pack announced again changes nothing and writes nothing.
  manager->CurrentSamplePackIdChangedEvent().Raise("rainy_lofi");
  EXPECT_EQ(changes, 2);

  // A file holding more than three packs gives the newest three, and the next change writes only those.
  recent.reset();
  file.WriteRecentlyUsedSamplePackIds({"city_trap", "velvet_house", "rainy_lofi", "iron_techno", "neon_skyline"});
  auto longer = module.CreateRecentlyUsedSamplePackManager();
  // The last three of the five ids, turned round; city_trap and velvet_house are passed over.
  EXPECT_EQ(longer->GetRecentlyUsedSamplePackIds(),
            (std::vector<std::string>{"neon_skyline", "iron_techno", "rainy_lofi"}));
  // Raising the event by hand stands in for a selection, as the history listens to the event
  // alone. The new id pushes out rainy_lofi.
  manager->CurrentSamplePackIdChangedEvent().Raise("midnight_drive");
  EXPECT_EQ(file.ReadRecentlyUsedSamplePackIds(),
            (std::vector<std::string>{"iron_techno", "neon_skyline", "midnight_drive"}));
}

TEST_F(SampleManager, APackStillPlaysWhenTheDiskRefusesItsHistory) {
  TreskScripts::RecentlyUsed::RecentlyUsedModule module(manager.get());
  auto recent = module.CreateRecentlyUsedSamplePackManager();
  // A folder where each history file goes fails every write, as a full disk does.
  for (const char* name : {"last-used_sample_pack_id", "sample-packs-ids_played", "recently-used-sample-packs-ids"})
    fs::create_directories(host::io::DataFolder() / name);
  EXPECT_EQ(Select("rainy_lofi"), true);
  EXPECT_EQ(manager->GetCurrentSamplePackId(), "rainy_lofi");
  // The list in memory moves on although its file could not be written.
  EXPECT_EQ(recent->GetRecentlyUsedSamplePackIds().front(), "rainy_lofi");
}

TEST_F(SampleManager, APackOfATempoTheEngineCannotPlayIsRefusedAndThePackInPlayKeepsPlaying) {
  // The default pack's own files under tempi the engine refuses: downloaded in every other respect.
  auto trap = Pack("city_trap");
  std::vector<Gorrin::GorrinSamplePackPtr> odd;
  // Two tempi too low and two too high, so both ends of the range are tried.
  for (int bpm : {10, 19, 401, 500})
    odd.push_back(std::make_shared<Gorrin::GorrinSamplePack>(
        "tempo_" + std::to_string(bpm), "Odd", "Nobody", trap->Samples(), bpm, false, trap->PackFilesIdContainer()));
  // The manager is rebuilt here, so this has to come before the first selection.
  WithPacks(odd);
  EXPECT_FALSE(manager->IsSamplePackLoaded()) << "nothing chosen yet, so nothing loaded";
  SelectLogged("city_trap");
  EXPECT_TRUE(manager->IsSamplePackLoaded());
  const auto samples = trap->Samples();
  // A loop goes on until it is stopped. A one-shot would end by itself and fail the checks that it
  // still plays.
  const auto loop = *std::ranges::find_if(
      samples, [](const Gorrin::GorrinSample& s) { return s.Type() == Gorrin::GorrinSampleType::Loop; });
  manager->StartSample(loop);
  ASSERT_TRUE(FramesUntil([&] { return manager->GetSampleState(loop) == SampleState::Playing; }));
  for (const auto& pack : odd) {
    SCOPED_TRACE(pack->Id());
    // The files are all there, yet the status says otherwise, which leads the caller to the
    // download below.
    EXPECT_EQ(manager->GetSamplePackDownloadStatus(pack), SamplePackDownloadStatus::NotDownloaded);
    log.clear();
    // Unlike a pack whose files are missing, this one is answered with false on a later frame and
    // the call does not throw.
    SelectLogged(pack->Id());
    EXPECT_EQ(log, std::vector<std::string>{"failed " + pack->Id()});
    // The catalogue's path: a download that fails on a later frame, which its screens turn into a toast.
    std::optional<bool> done;
    manager->DownloadSamplePack(pack, [&](bool ok) { done = ok; });
    EXPECT_FALSE(done.has_value());
    ASSERT_TRUE(FramesUntil([&] { return done.has_value(); }));
    EXPECT_EQ(done, false);
    EXPECT_EQ(statuses.back(), std::pair(pack->Id(), SamplePackDownloadStatus::NotDownloaded));
    EXPECT_EQ(manager->GetCurrentSamplePackId(), "city_trap");
    EXPECT_EQ(manager->GetAudioEngineRef().CurrentSamplePack()->Id(), "city_trap");
    // Checked after each refusal, so neither the selection nor the download may interrupt the
    // playing loop.
    EXPECT_EQ(manager->GetSampleState(loop), SampleState::Playing);
  }
  EXPECT_EQ(lastUsed->ReadLastUsedSamplePackId(), "city_trap");
}
