/*
 * Runs the sample pack store against a local HTTP server and real folders, from the download of an
 * archive to the unpacked files on disk. A test serves bytes under an id, asks the store for that
 * id, lets the simulated clock run until the answer comes, then looks at the folder, the log and
 * the server's request count. Archives are built in memory from short generated WAV sounds, good
 * ones and ones that break a single rule. Some tests go below the store and drive the unzip
 * storage directly. Restarting drops what is in memory and keeps the folders, which shows what the
 * disk alone is taken to mean.
 */
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/packs/sample/SampleLengths.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/media/AudioFormat.h"
#include "host/media/AudioStream.h"
#include "tests/app/packs/PackServices.h"
#include "tests/host/sound/SoundTestKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

using TreskScripts::QUVFiles::DistantSamplePackContentImpl;
using TreskScripts::QUVFiles::UnzipFileStorageImpl;
namespace fs = std::filesystem;

namespace {

// A sample's bytes: a steady level for `seconds`, as a WAV file at `rate`; the level tells samples apart.
std::string Sound(float level, double seconds = 0.1, int rate = 8000) {
  // The WAV writer works on a path, so the sound goes through a temporary folder and comes back as
  // bytes.
  rondix::test::TempDir dir;
  // Frames are seconds times rate, rounded: the defaults give 0.1 * 8000 = 800 frames of one
  // channel. Zero seconds gives a WAV file with no frames, which the silent case below relies on.
  rondix::test::sound::WriteWav(dir / "s.wav", std::llround(seconds * rate), rate, 1,
                                [level](int64_t, int) { return level; });
  return host::io::ReadFile(dir / "s.wav");
}

// These are built before main runs, in the order written, so the sounds have to stay above the
// archive that is made of them. Their entries are named .opus but hold WAV data, and the store
// takes them all the same.
const std::string Kick = Sound(0.1f), Bass = Sound(0.2f), Hit = Sound(0.3f);
const std::string PackZip =
    rondix::test::ZipBuilder().Add("kick.opus", Kick).Add("loops/bass.opus", Bass).Add("hit.opus", Hit).Bytes();

// A good kick beside the given bass.
std::string WithOneSample(const std::string& bass) {
  // Only the bass varies, so a refusal of the archive can be put down to that one entry.
  return rondix::test::ZipBuilder().Add("kick.opus", Kick).Add("loops/bass.opus", bass).Bytes();
}

// One deflated entry of `size` zero bytes: a kilobyte of archive for every megabyte it unpacks to.
std::string DeflatedZeros(uint64_t size) {
  // Uses libzip directly and writes into a memory source, so the archive itself never touches the
  // disk.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its reference to the source. This extra one keeps the buffer
  // alive so that the written bytes can be read afterwards, and the zip_source_free further down
  // gives it back.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // The zeros are read when the archive is closed, not when the entry is added, so they must live
  // until then. The last argument of zip_source_buffer hands them to libzip, which releases them
  // with free; that is why they come from calloc and not from new.
  auto* zeros = static_cast<char*>(calloc(size, 1));
  zip_source_t* entry = zip_source_buffer(archive, zeros, size, 1);
  zip_file_add(archive, "36_kick.wav", entry, 0);
  // Compression and writing happen here; before this call the buffer holds no archive.
  zip_close(archive);
  zip_source_open(buffer);
  // Seeking to the end and asking for the position gives the archive's size; the second seek goes
  // back to the start for the read.
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// Entries are named s0.opus, s1.opus and so on, each a good short sound, so the number of entries
// is the one thing that can be wrong with the archive.
std::string Crowded(uint64_t entries) {
  rondix::test::ZipBuilder zip;
  for (uint64_t i = 0; i < entries; ++i) zip.Add("s" + std::to_string(i) + ".opus", Kick);
  return zip.Bytes();
}

// Holds the services, the store over them and the error lines logged so far. The services are
// declared before the store and so are destroyed after it, which matters because the store is
// built on their files manager.
struct PackContentStore : testing::Test {
  rondix::test::PackServices services;
  std::optional<DistantSamplePackContentImpl> store;
  std::vector<std::string> errors;
  // Error lines are how these tests learn why an archive was refused, since the download's answer
  // is just true or false. The errors vector is declared above the listener, so it exists before
  // the first line can arrive.
  int listener = host::log::AddListener([this](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Error) errors.emplace_back(line);
  });
  // The listener holds a pointer to this fixture, so it must be gone before the members are
  // destroyed.
  ~PackContentStore() override { host::log::RemoveListener(listener); }

  void SetUp() override { store.emplace(services.Files()); }
  void Restart() {
    // The store goes first because Start() tears down the files manager it was built on, and the
    // new store must be given the new manager.
    store.reset();
    services.Start();
    store.emplace(services.Files());
  }
  // The store picks this folder itself, under the cache folder that the services set; the tests
  // name it to look behind the store's back.
  fs::path Root() { return services.home / "cache/sample_pack"; }

  // The outcome of one download, once it has come.
  std::optional<bool> Download(const std::string& id, TreskScripts::QUVFiles::SampleLengths lengths = {}) {
    // The callback shares ownership of the result, so an answer that comes after the wait has
    // timed out still writes to live memory. In that case the caller gets an empty optional, which
    // equals neither true nor false and so fails either expectation.
    auto result = std::make_shared<std::optional<bool>>();
    store->DownloadPackSamplesIfNeeded(id, std::move(lengths), [result](bool ok) { *result = ok; });
    services.RunUntil([&] { return result->has_value(); });
    return *result;
  }
};

}  // namespace

TEST_F(PackContentStore, DownloadsUnzipsIntoTheArchiveFolderAndDropsTheZip) {
  services.Serve("pack-opus", PackZip);
  EXPECT_EQ(Download("pack-opus"), true);
  EXPECT_EQ(host::io::ReadFile(Root() / "pack-opus/loops/bass.opus"), Bass);
  EXPECT_EQ(store->GetSamplesFolder("pack-opus"), Root() / "pack-opus");
  EXPECT_FALSE(services.Files()->IsFileStoredLocally("pack-opus")) << "the zip leaves the files kit's cache";
  EXPECT_TRUE(store->IsStoredLocally("pack-opus"));

  // Stored: answered inside the call, with no request.
  bool answered = false;
  // The clock is not run between this call and the check, so the answer has to come within the
  // call.
  store->DownloadSamplesIfNeeded("pack-opus", [&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);
  std::optional<std::vector<std::string>> files;
  store->GetSamples("pack-opus", [&](const auto& paths, const auto&) { files = paths; });
  ASSERT_TRUE(files);
  // The listing comes back with hit before kick, although the archive holds them the other way
  // round, and loops/bass.opus is left out because it lies in a subfolder.
  EXPECT_EQ(*files, (std::vector<std::string>{(Root() / "pack-opus/hit.opus").string(),
                                              (Root() / "pack-opus/kick.opus").string()}))
      << "top-level files only";
  // Two download calls, one request: the second was answered from the folder.
  EXPECT_EQ(services.Fetches("pack-opus"), 1u);

  // After a restart the folder still counts; an id never stored does not, and has no folder to give.
  Restart();
  EXPECT_TRUE(store->IsStoredLocally("pack-opus"));
  EXPECT_FALSE(store->IsStoredLocally("other"));
  EXPECT_THROW(store->GetSamplesFolder("other"), host::InvalidOperation);
}

// Each row breaks one rule and names the text the log must give as the reason. The limits are
// taken from the storage's own constants, one byte, one entry or a tenth of a second beyond, so
// they follow if a constant changes; the message with 12.10 and 12.00 written out does not.
TEST_F(PackContentStore, ABrokenOrHostileArchiveLeavesNothingAndIsFetchedAgainOnRetry) {
  const double longest = UnzipFileStorageImpl::MaxSampleSeconds;
  const struct {
    const char* id;
    std::string bytes;
    const char* reason;
  } bad[] = {
      {"garbage", std::string(4096, 'x'), "Not a zip archive"},
      {"truncated", PackZip.substr(0, PackZip.size() - 30), "zip"},
      {"escaping", rondix::test::ZipBuilder().Add("kick.opus", Kick).Add("../../outside.opus", Kick).Bytes(),
       "unsafe path"},
      {"bomb", DeflatedZeros(UnzipFileStorageImpl::MaxPackUnpackedBytes + 1), "unpacks to more than"},
      {"crowded", Crowded(UnzipFileStorageImpl::MaxPackEntries + 1), "entries, more than"},
      {"noise", WithOneSample(std::string(4096, 'x')), "The sample loops/bass.opus is refused"},
      {"empty", WithOneSample(""), "The sample loops/bass.opus is refused"},
      {"silent", WithOneSample(Sound(0.2f, 0)), "The sample loops/bass.opus is refused: it holds no sound"},
      {"one-hertz", WithOneSample(Sound(0.2f, 60, 1)), "sample rate 1 out of range"},
      {"long", WithOneSample(Sound(0.2f, longest + 0.1)), "plays 12.10 s, more than the 12.00 s"},
  };
  for (const auto& [id, bytes, reason] : bad) {
    SCOPED_TRACE(id);
    services.Serve(id, bytes);
    // Cleared for each row, so that the single error expected below belongs to this archive.
    errors.clear();
    EXPECT_EQ(Download(id), false);
    EXPECT_FALSE(store->IsStoredLocally(id));
    EXPECT_FALSE(fs::exists(Root() / id));
    EXPECT_FALSE(services.Files()->IsFileStoredLocally(id)) << "the broken zip is not kept";
    // An assertion rather than an expectation, since the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
  }
  // The entry ../../outside.opus would land in cache if resolved from the pack's own folder,
  // cache/sample_pack/escaping, and in the home folder if resolved from cache/sample_pack. Both
  // places are checked.
  EXPECT_FALSE(fs::exists(services.home / "cache/outside.opus"));
  EXPECT_FALSE(fs::exists(services.home / "outside.opus"));
  // Leftovers of a failed unpack would count as stored packs at the next start.
  Restart();
  // Nothing at all may remain, hidden working folders included, so the entries are counted instead
  // of looked up by name.
  EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 0);

  // Once the server has a good archive, the retry downloads it again.
  services.Serve("garbage", PackZip);
  EXPECT_EQ(Download("garbage"), true);
  // One request for the bad archive and one for the good: a refusal is not remembered against the
  // id.
  EXPECT_EQ(services.Fetches("garbage"), 2u);

  // At the bounds a pack unpacks.
  services.Serve("longest", WithOneSample(Sound(0.2f, longest)));
  // The length limit is inclusive: exactly the longest passes, while a tenth of a second more was
  // refused above. The entry count works the same way.
  EXPECT_EQ(Download("longest"), true);
  services.Serve("full", Crowded(UnzipFileStorageImpl::MaxPackEntries));
  EXPECT_EQ(Download("full"), true);

  // A download that fails reports false and writes nothing.
  EXPECT_EQ(Download("not-on-the-server"), false);
  EXPECT_FALSE(fs::exists(Root() / "not-on-the-server"));
}

// Lengths are tried 0.05 s to either side of each limit. At 120 bpm a loop's 8 beats last 8 * 60 /
// 120 = 4 s and the limit is 4.10 s, so 4.05 passes and 4.15 does not. At 30 bpm the beats would
// allow 16 s, but the general limit of 12 s cuts in first.
TEST_F(PackContentStore, EachSampleIsHeldToTheLengthItsPacksTempoAllows) {
  using Gorrin::GorrinSampleType;
  // A loop lasts its 8 beats (4 s at 120 bpm, 16 s at 30) and a little; a one-shot rings out for 10 s at most;
  // nothing plays longer than any sample may, and a file the pack does not name is held to that.
  auto pack = [](int bpm) {
    // Names two paths, so extra.opus in the cases below is a file the pack knows nothing about.
    return Gorrin::GorrinSamplePack("pack", "Pack", "Rondix",
                                    {{"bass", "Bass", "bass", GorrinSampleType::Loop, 36, "loops/bass.opus"},
                                     {"hit", "Hit", "fx", GorrinSampleType::OneShot, 37, "hit.opus"}},
                                    bpm, false, {});
  };
  const struct {
    int bpm;
    const char* path;
    double seconds;
    const char* refusal;  // none when the archive is taken
  } cases[] = {
      {120, "loops/bass.opus", 4.05, nullptr}, {120, "loops/bass.opus", 4.15, "plays 4.15 s, more than the 4.10 s"},
      {120, "hit.opus", 9.95, nullptr},        {120, "hit.opus", 10.05, "plays 10.05 s, more than the 10.00 s"},
      {120, "extra.opus", 11.95, nullptr},     {120, "extra.opus", 12.05, "more than the 12.00 s"},
      {30, "loops/bass.opus", 11.95, nullptr}, {30, "loops/bass.opus", 12.05, "more than the 12.00 s"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A fresh id for each case; an id already stored would be answered from its folder and the new
    // archive would not be looked at.
    const std::string id = "pack-" + std::to_string(n++);
    SCOPED_TRACE(id);
    services.Serve(id, rondix::test::ZipBuilder().Add(c.path, Sound(0.2f, c.seconds)).Bytes());
    errors.clear();
    // The lengths travel with the request, because the archive itself says nothing about tempo or
    // sample types.
    EXPECT_EQ(Download(id, TreskScripts::Sample::SampleLengthsOf(pack(c.bpm))), c.refusal == nullptr);
    EXPECT_EQ(fs::exists(Root() / id), c.refusal == nullptr);
    if (c.refusal) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.refusal), std::string::npos) << errors[0];
    }
  }
}

TEST_F(PackContentStore, AKillBetweenUnzipAndRenameLeavesNoHalfPack) {
  // What a kill during an unpack leaves: the hidden folder beside, and the embedded archives' waiting room.
  fs::create_directories(Root() / ".unpacking-pack-opus/loops");
  // Two bytes of the kick stand for a file cut off while it was being written.
  host::io::WriteFileAtomic(Root() / ".unpacking-pack-opus/kick.opus", Kick.substr(0, 2));
  fs::create_directories(Root() / "_TEMP");
  host::io::WriteFileAtomic(Root() / "_TEMP/city-opus", PackZip);
  // Building the store again is what clears the leftovers, before anything is asked of it.
  Restart();
  EXPECT_FALSE(store->IsStoredLocally("pack-opus"));
  EXPECT_FALSE(store->IsStoredLocally("_TEMP"));
  EXPECT_FALSE(fs::exists(Root() / ".unpacking-pack-opus"));
  EXPECT_FALSE(fs::exists(Root() / "_TEMP"));

  services.Serve("pack-opus", PackZip);
  EXPECT_EQ(Download("pack-opus"), true);
  EXPECT_EQ(host::io::ReadFile(Root() / "pack-opus/kick.opus"), Kick);
  // The pack's folder is the one entry left, so the unpack took its own working folder away too.
  EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 1);
}

// Some of these ids would step out of the store's folder, and others are names the store uses for
// its own work, such as _TEMP. The download answers false, and the server's list of requests stays
// empty.
TEST_F(PackContentStore, IdsThatWouldLeaveTheStoreAreRefusedWithoutARequest) {
  for (const char* id : {"../escape", "a/b", "..", "_TEMP", ".unpacking-x", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Download(id), false);
  }
  EXPECT_TRUE(services.server->Received().empty());
  EXPECT_FALSE(fs::exists(services.home / "cache/escape"));
  // The storage below the store checks ids for itself and throws where the store answers false. A
  // second archive under an id already unpacked is refused as well, so an existing pack is not
  // overwritten.
  UnzipFileStorageImpl storage(Root());
  host::io::WriteFileAtomic(services.home / "x.zip", PackZip);
  EXPECT_THROW(storage.AddZipFile(services.home / "x.zip", "../escape"), host::ArgumentError);
  storage.AddZipFile(services.home / "x.zip", "x");
  EXPECT_THROW(storage.AddZipFile(services.home / "x.zip", "x"), host::InvalidOperation);
}

TEST_F(PackContentStore, EmbeddedArchivesAreUnpackedOnceAndTheirWaitingRoomRemoved) {
  host::io::WriteFileAtomic(services.home / "assets/embedded/zips/city-opus", PackZip);
  host::io::WriteFileAtomic(services.home / "assets/embedded/zips/broken-opus", "not a zip");
  // The broken archive comes before the good one, so the good one being stored shows that the loop
  // went on. Two errors are expected, for broken-opus and for ../escape.
  std::vector<GorrinScripts::LocalContent::BinaryAsset> assets = {
      {"broken-opus", services.home / "assets/embedded/zips/broken-opus"},
      {"city-opus", services.home / "assets/embedded/zips/city-opus"},
      {"../escape", services.home / "assets/embedded/zips/city-opus"},
  };
  store->AddLocalSamplePack(assets);
  EXPECT_TRUE(store->IsStoredLocally("city-opus"));
  EXPECT_FALSE(store->IsStoredLocally("broken-opus")) << "one broken asset does not stop the others";
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FALSE(fs::exists(Root() / "_TEMP"));

  // A second launch skips what is stored, and no archive is ever downloaded for it.
  fs::remove(services.home / "assets/embedded/zips/city-opus");
  Restart();
  store->AddLocalSamplePack(assets);
  EXPECT_EQ(host::io::ReadFile(Root() / "city-opus/kick.opus"), Kick);
  EXPECT_FALSE(fs::exists(Root() / "_TEMP"));
  EXPECT_TRUE(services.server->Received().empty());
}

// A preview is a single file and not an archive, so it is neither unpacked nor given a folder in
// the store, yet the store still reports it as held.
TEST_F(PackContentStore, PreviewsStayInTheFilesKitsCache) {
  services.Serve("trap-preview", "ID3 preview bytes");
  std::optional<std::string> path, error;
  store->GetPreview("trap-preview", [&](const auto& p, const auto& e) { path = p, error = e; });
  services.RunUntil([&] { return path || error; });
  ASSERT_TRUE(path) << error.value_or("");
  EXPECT_EQ(host::io::ReadFile(*path), "ID3 preview bytes");
  EXPECT_TRUE(store->IsStoredLocally("trap-preview")) << "held by the files kit, though no folder exists";
  EXPECT_FALSE(fs::exists(Root() / "trap-preview"));

  store->GetPreview("missing-preview", [&](const auto& p, const auto& e) { path = p, error = e; });
  // The path still holds the first answer, so waiting for a path or an error would end at once.
  // The failed answer clears it, and that is what the wait looks for.
  services.RunUntil([&] { return !path; });
  EXPECT_FALSE(path);
  EXPECT_TRUE(error && !error->empty());
}

// Neither building the store nor adding embedded archives may throw when a folder cannot be made;
// the failure goes to the log. With only the waiting room blocked, downloads still work, because
// they do not pass through it.
TEST_F(PackContentStore, ACacheThatCannotBeWrittenStoresNothingAndRaisesNothing) {
  host::io::WriteFileAtomic(services.home / "assets/embedded/zips/city-opus", PackZip);
  const std::vector<GorrinScripts::LocalContent::BinaryAsset> assets = {
      {"city-opus", services.home / "assets/embedded/zips/city-opus"}};
  services.Serve("lofi-opus", PackZip);
  // A file where a folder must go refuses it as a read-only or full disk does, whoever runs the test.
  struct Case {
    const char* what;
    const char* blocked;
    bool downloads;
  } cases[] = {{"the store's folder", "", false}, {"its waiting room", "/_TEMP", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is dropped before its folder is removed, so that none is alive over the changed
    // disk; the new one then meets the obstacle while it is being built.
    store.reset();
    fs::remove_all(Root());
    fs::create_directories(Root().parent_path());
    // When the waiting room is the target, the store's folder has to exist to hold the obstacle.
    // Otherwise it must not, since the file is to take its place.
    if (*c.blocked) fs::create_directories(Root());
    host::io::WriteFileAtomic(Root().string() + c.blocked, "in the way");
    errors.clear();
    ASSERT_NO_THROW(store.emplace(services.Files()));
    ASSERT_NO_THROW(store->AddLocalSamplePack(assets));
    EXPECT_FALSE(store->IsStoredLocally("city-opus"));
    EXPECT_FALSE(errors.empty()) << "said in the log";
    EXPECT_EQ(Download("lofi-opus"), c.downloads);
    EXPECT_EQ(store->IsStoredLocally("lofi-opus"), c.downloads);
  }
}

// Two requests for the same archive must both be answered, with one unpack between them and no
// complaint that the id is already there. An empty answer means success, and a text is the reason
// for a failure.
TEST_F(PackContentStore, ArchivesUnpackOffTheMainThreadAndRequestsForOneShareIt) {
  UnzipFileStorageImpl storage(services.home / "unpacked");
  host::io::WriteFileAtomic(services.home / "pack.zip", PackZip);
  host::io::WriteFileAtomic(services.home / "broken.zip", WithOneSample(std::string(4096, 'x')));
  std::map<std::string, std::vector<std::optional<std::string>>> answers;
  for (const char* id : {"pack", "pack", "broken"}) {
    const fs::path zip = services.home / (std::string(id) + ".zip");
    storage.AddZipFileInBackground(zip, id, {},
                                   [&answers, id](const auto& failure) { answers[id].push_back(failure); });
  }
  // This check has to come before the wait below, whose answers["pack"] would itself add an entry
  // to the map.
  EXPECT_TRUE(answers.empty()) << "answered from the main thread's queue, never inside the call";
  EXPECT_FALSE(storage.IsFileStoredLocally("pack"));
  ASSERT_TRUE(services.RunUntil([&] { return answers["pack"].size() == 2 && answers["broken"].size() == 1; }));
  EXPECT_EQ(answers["pack"], (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
  EXPECT_TRUE(storage.IsFileStoredLocally("pack"));
  EXPECT_EQ(host::io::ReadFile(services.home / "unpacked/pack/loops/bass.opus"), Bass);
  ASSERT_TRUE(answers["broken"][0]);
  EXPECT_NE(answers["broken"][0]->find("The sample loops/bass.opus is refused"), std::string::npos);
  EXPECT_FALSE(storage.IsFileStoredLocally("broken"));
  EXPECT_FALSE(fs::exists(services.home / "unpacked/broken"));
  // An id that is already unpacked is refused by throwing inside the call, so the empty callback
  // is not needed.
  EXPECT_THROW(storage.AddZipFileInBackground(services.home / "pack.zip", "pack", {}, {}), host::InvalidOperation)
      << "an archive already unpacked";
}

// A sweep over generated packs, in place of single cases at the limits. It decodes what the store
// took, so it measures the frames that come out and does not trust the lengths in the files.
TEST_F(PackContentStore, NoPackItTakesDecodesToMoreThanItsSamplesMayLast) {
  // Packs of a few samples of any length, rate and width, the bounds' neighbours among them: whatever the
  // store takes, each sample decodes to at most the longest a sample may play at the engine's rate, so a pack
  // costs at most that many times its samples in memory.
  std::mt19937 random(20);
  // The order matters: the first five lengths are within the limit and rates 2 to 5 are the
  // ordinary ones, and the index arithmetic below picks them by position.
  const double seconds[] = {0, 0.05, 1, 11.9, UnzipFileStorageImpl::MaxSampleSeconds, 12.05, 13, 30};
  const int rates[] = {1, 7999, 8000, 22050, 48000, 96000, 384000, 384001};
  // Frames at the engine's rate, whatever rate the file was written at, with 64 frames to spare.
  const auto mostFrames =
      static_cast<int64_t>(std::ceil(UnzipFileStorageImpl::MaxSampleSeconds * host::media::SampleRate)) + 64;
  int taken = 0, refused = 0;
  // Packs 0, 3, 6 and so on, 6 of the 18, draw from the full tables, and the other 12 from the
  // sensible part. A sensible pack can still be refused, since zero seconds is among its lengths.
  for (int pack = 0; pack < 18; ++pack) {
    const std::string id = "pack-" + std::to_string(pack);
    rondix::test::ZipBuilder zip;
    const int samples = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < samples; ++s) {
      // Two in three packs keep to sensible rates and lengths, so that the store takes some of them.
      const bool sensible = pack % 3 != 0;
      const double length = seconds[random() % (sensible ? 5 : std::size(seconds))];
      const int rate = sensible ? rates[2 + random() % 4] : rates[random() % std::size(rates)];
      rondix::test::TempDir dir;
      rondix::test::sound::WriteWav(dir / "s.wav", std::llround(length * rate), rate,
                                    1 + static_cast<int>(random() % 2),
                                    [](int64_t frame, int) { return frame % 2 ? 0.25f : -0.25f; });
      zip.Add(std::to_string(36 + s) + "_s.wav", host::io::ReadFile(dir / "s.wav"));
    }
    services.Serve(id, zip.Bytes());
    if (!*Download(id)) {
      ++refused;
      EXPECT_FALSE(fs::exists(Root() / id)) << id;
      continue;
    }
    ++taken;
    for (const auto& entry : fs::directory_iterator(Root() / id)) {
      host::media::AudioStream stream(entry.path(), host::media::AudioFormats::Samples);
      // Read counts frames, not floats, so the block holds 4096 frames times the channel count.
      std::vector<float> block(host::media::Channels * 4096);
      int64_t frames = 0;
      for (int64_t n; (n = stream.Read(block.data(), 4096)) > 0;) frames += n;
      EXPECT_LE(frames, mostFrames) << id << " " << entry.path().filename();
    }
  }
  // Without these two checks the test would pass even if the store refused everything, as no
  // sample would then be measured.
  EXPECT_GT(taken, 0);
  EXPECT_GT(refused, 0);
}
