/*
 * Checks the three stores that remember pack ids on disk: the last one used, the set of those
 * played and the list of recent ones. Recorded files are copied to a temporary folder, read
 * through the stores, written back and compared with the originals. Damaged or missing files must
 * give defaults on reading, and reading must not change them.
 */
#include "app/packs/history/LastUsedSamplePackStorage.h"
#include "app/packs/history/RecentlyUsedSamplePackStorage.h"
#include "app/packs/history/SamplePacksIdsPlayedStorage.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using TreskScripts::RecentlyUsed::RecentlyUsedSamplePackStorageImpl;
using TreskScripts::Sample::LastUsedSamplePackStorageImpl;
using TreskScripts::Sample::SamplePacksIdsPlayedStoreImpl;
namespace fs = std::filesystem;

namespace {

const fs::path Records = rondix::test::SourceDir() / "tests/fixtures/records";

// Each store over its own copy of the recorded file.
struct Stores {
  // The file names are fixed here and must match the array below, which the tests use to copy the
  // recorded files into place.
  explicit Stores(const fs::path& folder)
      : lastUsed(folder / "last-used_sample_pack_id"),
        played(folder / "sample-packs-ids_played"),
        recent(folder / "recently-used-sample-packs-ids") {}
  LastUsedSamplePackStorageImpl lastUsed;
  SamplePacksIdsPlayedStoreImpl played;
  RecentlyUsedSamplePackStorageImpl recent;
};

const char* const Files[] = {"last-used_sample_pack_id", "sample-packs-ids_played", "recently-used-sample-packs-ids"};

}  // namespace

// Reading comes before writing, so the expected values are first proved against the recorded files
// and then used to write them again.
TEST(PackHistory, ReadsTheRecordedFilesAndWritesThemBackReadable) {
  rondix::test::TempDir dir;
  for (const char* name : Files) fs::copy_file(Records / name, dir / name);
  Stores stores(dir.Path());
  EXPECT_EQ(stores.lastUsed.ReadLastUsedSamplePackId(), "lofi_tape");
  const std::set<std::string> played{"deep_house", "lofi_tape", "retro_wave"};
  EXPECT_EQ(stores.played.ReadSamplePacksIdsPlayed(), played);
  const std::vector<std::string> recent{"retro_wave", "deep_house", "lofi_tape"};
  EXPECT_EQ(stores.recent.ReadRecentlyUsedSamplePackIds(), recent) << "stored order, oldest first";

  stores.lastUsed.WriteLastUsedSamplePackId("lofi_tape");
  stores.played.WriteSamplePacksIdsPlayed(played);
  stores.recent.WriteRecentlyUsedSamplePackIds(recent);
  // Byte for byte where the recorded list grew one item at a time, as ours do.
  for (const char* name : {"last-used_sample_pack_id", "recently-used-sample-packs-ids"})
    EXPECT_EQ(host::io::ReadFile(dir / name), host::io::ReadFile(Records / name)) << name;
  // The played ids are compared as a list and not byte for byte, since this file's bytes may
  // differ from the recorded ones while its content does not.
  EXPECT_EQ(host::io::nrbf::ReadStringList(host::io::nrbf::Read(host::io::ReadFile(dir / "sample-packs-ids_played"))),
            (std::vector<std::string>{"deep_house", "lofi_tape", "retro_wave"}));
  // A new set of stores has to take the ids from the disk, whatever the first one may keep in
  // memory.
  EXPECT_EQ(Stores(dir.Path()).played.ReadSamplePacksIdsPlayed(), played);

  // An id given twice is stored once: a, a, b becomes a, b in the file.
  stores.played.WriteSamplePacksIdsPlayed({"a", "a", "b"});
  EXPECT_EQ(host::io::nrbf::ReadStringList(host::io::nrbf::Read(host::io::ReadFile(dir / "sample-packs-ids_played"))),
            (std::vector<std::string>{"a", "b"}));
}

TEST(PackHistory, MissingOrUnreadableFilesGiveTheDefaultsAndAreLeftAlone) {
  rondix::test::TempDir dir;
  // Builds new stores at each call, so values from an earlier round cannot hide a failed read.
  auto expectDefaults = [&](const char* what) {
    SCOPED_TRACE(what);
    Stores stores(dir.Path());
    EXPECT_EQ(stores.lastUsed.ReadLastUsedSamplePackId(), "no-sample-pack-id");
    EXPECT_TRUE(stores.played.ReadSamplePacksIdsPlayed().empty());
    EXPECT_TRUE(stores.recent.ReadRecentlyUsedSamplePackIds().empty());
  };
  expectDefaults("no files");

  // Truncated records, garbage, and a well-formed record of the wrong kind in each file.
  const std::string listBytes = host::io::ReadFile(Records / "sample-packs-ids_played");
  const std::string textBytes = host::io::ReadFile(Records / "last-used_sample_pack_id");
  // The first of each pair goes into both list files and the second into the text file. The last
  // pair swaps the two kinds, so each record is well formed but of the wrong sort for its reader.
  const std::pair<std::string, std::string> damages[] = {
      {listBytes.substr(0, 40), textBytes.substr(0, 20)},
      {std::string(300, '\xff'), std::string()},
      {textBytes, listBytes},
  };
  for (const auto& [forLists, forText] : damages) {
    host::io::WriteFileAtomic(dir / "last-used_sample_pack_id", forText);
    host::io::WriteFileAtomic(dir / "sample-packs-ids_played", forLists);
    host::io::WriteFileAtomic(dir / "recently-used-sample-packs-ids", forLists);
    expectDefaults("damaged");
    // A failed read must leave the bytes in place rather than write the default over them.
    EXPECT_EQ(host::io::ReadFile(dir / "sample-packs-ids_played"), forLists);
  }
  // A directory where the file should be cannot be read either.
  fs::remove(dir / "last-used_sample_pack_id");
  fs::create_directory(dir / "last-used_sample_pack_id");
  EXPECT_EQ(Stores(dir.Path()).lastUsed.ReadLastUsedSamplePackId(), "no-sample-pack-id");
  // Reading falls back to the default, but a write that cannot be done is reported by throwing.
  EXPECT_THROW(Stores(dir.Path()).lastUsed.WriteLastUsedSamplePackId("x"), host::IoError);
}
