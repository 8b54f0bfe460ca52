// The recordings store on real files: what is saved, renamed and deleted is what a second launch reads, and
// no failure of a file loses a recording that was reported saved, or a recording's audio.
#include "app/recordings/store/RawCatalogPerformances.h"
#include "host/core/Errors.h"
#include "host/io/Json.h"
#include "host/sdk/CrashReporter.h"
#include "kits/base-kit/utils/Precondition.h"
#include "tests/app/recordings/RecordingsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace TreskScripts::Performance {
namespace {

namespace fs = std::filesystem;

// Drives the recordings repository against real files and checks memory and disk apart: a case
// acts through the repository, then reads the id list and the records back with its own helpers.
// The fixture base supplies the folders, the storage and a simulated clock that stamps each saved
// take. A subscription counts change notices in `changed`, which a case sets to zero when earlier
// saves should not count. Restart drops the repository and opens a new one on the same files, so
// what it shows afterwards was read from disk.
class PerformanceRepositoryTest : public testing::Test, public rondix::test::RecordingsFixture {
 protected:
  PerformanceRepositoryTest() { Open(); }

 public:
  // The repository was handed the base's storage as a raw pointer, so it goes here, while the base
  // still stands.
  ~PerformanceRepositoryTest() override { repository.reset(); }

 protected:
  // Subscribes after construction and after zeroing the count, so a case starts from 0 and sees
  // the notices raised from then on.
  void Open() {
    repository = std::make_unique<PerformanceRepositoryImpl>(storage.get(), DeviceTarget::Android);
    changed = 0;
    changes = repository->PerformancesChanged().Subscribe([this] { ++changed; });
  }
  // A second launch on the same files.
  void Restart(bool editor = false) {
    // Torn down from the top: the subscription to the repository, then the repository that uses
    // the storage, then the host. Open at the end subscribes anew, which also puts `changed` back
    // to 0.
    changes.Reset();
    repository.reset();
    Stop();
    Start(editor);
    Open();
  }
  void Advance(double seconds) { sim->clock->Advance(seconds); }
  int64_t Now() const { return sim->clock->WallMillis(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& p : repository->GetPerformances()) names.push_back(p.DisplayName);
    return names;
  }
  // Reads the list from its file and not through the repository, in the order in which it stands
  // there: a wrong file cannot hide behind a right list in memory.
  std::vector<std::string> ListedIds() const {
    auto json = host::io::ParseJson(host::io::ReadFile(Data() / "performance-ids-storage.json"));
    return Parser::RawCatalogPerformances::FromJson(json).GetAvailablePerformanceIds();
  }
  Performance StoredRecord(const std::string& id) const {
    return PerformanceFromJson(host::io::ParseJson(host::io::ReadFile(Records() / (id + ".json"))));
  }
  // Recorded gives the pending take a default name, which is replaced here. A value is returned,
  // so the check has to be an EXPECT (an ASSERT needs a void function); a refused save gives an
  // empty Performance and the test goes on.
  Performance Save(const std::string& id, const std::string& name) {
    auto pending = Recorded(id);
    pending.DisplayName = name;
    auto saved = repository->SavePerformance(pending);
    EXPECT_TRUE(saved) << id;
    return saved.value_or(Performance{});
  }

  std::unique_ptr<PerformanceRepositoryImpl> repository;
  host::Subscription changes;
  int changed = 0;
};

TEST_F(PerformanceRepositoryTest, SavedRecordingsAreListedNewestFirstAfterARestart) {
  // A first launch has no list file. That reads as an empty store and not as an error, and both
  // lookups answer nullopt.
  EXPECT_TRUE(repository->GetPerformances().empty()) << "no id list yet";
  EXPECT_EQ(repository->GetPerformanceById("city_trap_1"), std::nullopt);
  EXPECT_EQ(repository->GetLastCreatedPerformance(), std::nullopt);

  auto pending = Recorded("city_trap_100", "City_Trap", 42);
  auto first = repository->SavePerformance(pending);
  ASSERT_TRUE(first);
  // The timestamp is the wall clock at the save, and 42 is the duration handed to Recorded.
  EXPECT_EQ(*first, (Performance{"city_trap_100", "City_Trap", "City_Trap_record_120000",
                                 (Records() / "city_trap_100.aac").string(), Now(), 42}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(StoredRecord("city_trap_100"), *first);
  // Compares the raw text, because a parsed object would no longer tell the order of its members.
  // Were the names sorted, the text would begin with AudioFilePath.
  EXPECT_EQ(host::io::ReadFile(Records() / "city_trap_100.json").substr(0, 7), "{\"Id\":\"")
      << "members in field order";

  Advance(5);
  Save("b_2", "second");
  Save("b_3", "same millisecond");  // equal times keep the order of saving
  Advance(5);
  Save("c_4", "newest");
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(ListedIds(), (std::vector<std::string>{"city_trap_100", "b_2", "b_3", "c_4"}));
  // The takes were made at 0, 5, 5 and 10 seconds. Newest first with ties left alone gives c_4,
  // b_2, b_3, city_trap_100; simply reversing the list file would put b_3 before b_2.
  const std::vector<std::string> expected{"newest", "second", "same millisecond", "City_Trap_record_120000"};
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(repository->GetLastCreatedPerformance()->Id, "c_4");

  auto list = repository->GetPerformances();
  list.clear();  // the caller's own copy
  EXPECT_EQ(repository->GetPerformances().size(), 4u);

  // The file lists the ids oldest first, so the new instance has to sort by the timestamps in the
  // records to show the same order again.
  Restart();
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(repository->GetPerformanceById("city_trap_100"), first);
  EXPECT_EQ(changed, 0) << "loading is no change";
}

// Two instances on one data folder each hold the list in memory; neither drops from it what the other listed.
TEST_F(PerformanceRepositoryTest, TwoInstancesOnOneFolderKeepEachOthersTakesListed) {
  {
    PerformanceRepositoryImpl other(storage.get(), DeviceTarget::Android);
    Save("m_1", "mine");
    auto pending = Recorded("o_1");
    pending.DisplayName = "theirs";
    ASSERT_TRUE(other.SavePerformance(pending));
  }
  // This repository was not told of o_1. Writing just the ids it saved itself, m_1 and m_2, would
  // drop the other instance's take from the file.
  Save("m_2", "mine again");
  EXPECT_EQ(ListedIds(), (std::vector<std::string>{"m_1", "o_1", "m_2"}));
  // A delete rewrites the list too, and has to take out m_1 alone.
  repository->DeletePerformance(*repository->GetPerformanceById("m_1"));
  EXPECT_EQ(ListedIds(), (std::vector<std::string>{"o_1", "m_2"}));
  Restart();
  EXPECT_EQ(repository->GetPerformances().size(), 2u);
}

// Both refusals return nullopt, and both must leave the files byte for byte as they were and raise
// no change notice.
TEST_F(PerformanceRepositoryTest, AnIdAlreadyHeldOrThatNamesNoPlainFileIsRefusedWithoutWritingAnything) {
  auto saved = Save("p_1", "mine");
  auto before = host::io::ReadFile(Records() / "p_1.json");
  auto beforeList = host::io::ReadFile(Data() / "performance-ids-storage.json");
  // A later time and another name would make a rewritten record differ from the first, so equal
  // bytes further down mean that nothing was written.
  Advance(1);
  auto again = Recorded("p_1");
  again.DisplayName = "other";
  EXPECT_EQ(repository->SavePerformance(again), std::nullopt);
  EXPECT_EQ(host::sdk::CrashReporter::Get().NonFatals().back(),
            "Tried to save a new performance with an already used ID");
  EXPECT_EQ(host::io::ReadFile(Records() / "p_1.json"), before);
  EXPECT_EQ(host::io::ReadFile(Data() / "performance-ids-storage.json"), beforeList);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(repository->GetPerformanceById("p_1"), saved);

  // Joined to the records folder, this id would name a file one level up, which is where the next
  // check looks.
  EXPECT_EQ(repository->SavePerformance(PendingPerformance{"../up_1", "p", 1, "x"}), std::nullopt);
  EXPECT_FALSE(fs::exists(Data() / "up_1.json"));
  EXPECT_EQ(host::io::ReadFile(Data() / "performance-ids-storage.json"), beforeList);
  EXPECT_EQ(changed, 1);
}

TEST_F(PerformanceRepositoryTest, ARenameReachesTheRecordAndKeepsTheOrder) {
  auto older = Save("a_1", "older");
  Advance(1);
  Save("a_2", "newer");
  // The two saves have already counted, so the count starts again for the rename.
  changed = 0;
  ASSERT_TRUE(repository->RenamePerformance(older, "My take 2"));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(repository->GetPerformanceById("a_1")->DisplayName, "My take 2");
  EXPECT_EQ(StoredRecord("a_1").DisplayName, "My take 2");
  // The list is sorted by creation time. A rename that stamped a new time would move the take to
  // the top, ahead of "newer".
  EXPECT_EQ(StoredRecord("a_1").CreationTimestamp, older.CreationTimestamp);
  EXPECT_EQ(Names(), (std::vector<std::string>{"newer", "My take 2"}));

  auto record = host::io::ReadFile(Records() / "a_1.json");
  // Empty, a dot, bytes outside ASCII, a slash and a control character. After the loop the record
  // must still have its old bytes and `changed` must still be 1.
  for (const char* bad : {"", "take.1", "\xC3\xA9t\xC3\xA9", "a/b", "tab\there"}) {
    EXPECT_FALSE(repository->RenamePerformance(older, bad)) << bad;
  }
  // Built by hand and never saved. "back" is a valid name, so the refusal comes from the unknown
  // id; writing the record anyway would bring a deleted take back.
  Performance deleted{"gone_9", "p", "x", (Records() / "gone_9.aac").string(), 1, 1};
  EXPECT_FALSE(repository->RenamePerformance(deleted, "back")) << "only recordings the store holds";
  EXPECT_FALSE(fs::exists(Records() / "gone_9.json"));
  EXPECT_EQ(host::io::ReadFile(Records() / "a_1.json"), record);
  EXPECT_EQ(changed, 1);

  Restart();
  EXPECT_EQ(Names(), (std::vector<std::string>{"newer", "My take 2"}));
}

TEST_F(PerformanceRepositoryTest, ADeleteTakesTheRecordingAndItsFiles) {
  auto first = Save("d_1", "first");
  auto second = Save("d_2", "second");
  changed = 0;
  repository->DeletePerformance(first);
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(fs::exists(Records() / "d_1.json"));
  EXPECT_FALSE(fs::exists(Records() / "d_1.aac"));
  EXPECT_EQ(ListedIds(), std::vector<std::string>{"d_2"});
  EXPECT_EQ(repository->GetPerformanceById("d_1"), std::nullopt);

  // A missing audio file must not stop the delete halfway: the record and the list entry still
  // have to go.
  fs::remove(Records() / "d_2.aac");  // its audio already gone
  repository->DeletePerformance(second);
  EXPECT_FALSE(fs::exists(Records() / "d_2.json"));
  EXPECT_TRUE(ListedIds().empty());
  repository->DeletePerformance(second);  // no longer held: no error
  // One notice each for d_1, d_2 and the repeated d_2: a delete that finds nothing to remove still
  // raises the event.
  EXPECT_EQ(changed, 3);

  // The audio path is rebuilt from the id, never taken from the record given.
  auto third = Save("d_3", "third");
  host::io::WriteFileAtomic(Data() / "keep.aac", "not a recording");
  third.AudioFilePath = (Data() / "keep.aac").string();
  repository->DeletePerformance(third);
  EXPECT_TRUE(fs::exists(Data() / "keep.aac"));
  EXPECT_FALSE(fs::exists(Records() / "d_3.aac"));

  Restart();
  EXPECT_TRUE(repository->GetPerformances().empty());
}

TEST_F(PerformanceRepositoryTest, LoadingSkipsWhatIsIncompleteAndLeavesItOnDisk) {
  Save("s_1", "one");
  Save("s_2", "no audio");
  Save("s_3", "three");
  // The record and the list entry of s_2 stay, so the missing audio is the one reason to skip it.
  fs::remove(Records() / "s_2.aac");
  // A list we never write: an id twice, a missing record, and ids that would reach outside the folder.
  host::io::WriteFileAtomic(home / "escape.json",
                            host::io::Dump(ToJson(Performance{"../../escape", "p", "x", "", 1, 1})));
  // Seen from the records folder, ../../escape is this place in home. A record and its audio both
  // wait here, so skipping that id rests on the id itself and not on a missing file.
  host::io::WriteFileAtomic(home / "escape.aac", "outside");
  host::io::WriteFileAtomic(Data() / "performance-ids-storage.json",
                            R"({"availablePerformancesIds":["s_1","s_2","s_1","missing_5","../../escape","","s_3"]})");
  // A record copied from another device: its audio path is rebuilt for this one.
  auto moved = StoredRecord("s_1");
  // Loading must not trust the stored path: nothing exists at this one, and s_1 still has to
  // appear, with its path built from the id.
  moved.AudioFilePath = "/old/device/s_1.aac";
  host::io::WriteFileAtomic(Records() / "s_1.json", host::io::Dump(ToJson(moved)));
  Restart();
  // The takes share one timestamp, so they keep the order of the list, and the id that stands
  // there twice gives one entry.
  EXPECT_EQ(Names(), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(repository->GetPerformanceById("s_1")->AudioFilePath, (Records() / "s_1.aac").string());
  EXPECT_TRUE(fs::exists(Records() / "s_2.json")) << "left on disk";

  // The next save writes the list from the store's own ids.
  Save("s_4", "four");
  // The doubled, missing and outside ids are gone from the file, and s_2 is no longer listed
  // although its record remains.
  EXPECT_EQ(ListedIds(), (std::vector<std::string>{"s_1", "s_3", "s_4"}));
  EXPECT_TRUE(fs::exists(Records() / "s_2.json"));

  // In the editor the audio is not required.
  host::io::WriteFileAtomic(Data() / "performance-ids-storage.json", R"({"availablePerformancesIds":["s_1","s_2"]})");
  Restart(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"one", "no audio"}));
  // The path is still built from the id, even though no file is there.
  EXPECT_EQ(repository->GetPerformanceById("s_2")->AudioFilePath, (Records() / "s_2.aac").string());
}

TEST_F(PerformanceRepositoryTest, ADamagedRecordIsSkippedAndKeptAsItIs) {
  Save("r_1", "fine");
  Save("r_2", "damaged");
  Save("r_3", "moved");
  Save("r_4", "short");
  Save("r_5", "huge");
  // Four kinds of damage: JSON cut off in the middle, an id that differs from the file's own name,
  // a record without Duration, and a Duration of 3000000000, which is above 2147483647, the
  // largest signed 32-bit number.
  const std::map<std::string, std::string> damage = {
      {"r_2", "{\"Id\":\"r_2\",\"SamplePackId\":"},                                // cut off
      {"r_3", host::io::Dump(ToJson(Performance{"../r_9", "p", "x", "", 1, 1}))},  // names another file
      {"r_4", R"({"Id":"r_4","SamplePackId":"p","DisplayName":"x","AudioFilePath":"","CreationTimestamp":1})"},
      {"r_5",
       R"({"Id":"r_5","SamplePackId":"p","DisplayName":"x","AudioFilePath":"","CreationTimestamp":1,"Duration":3000000000})"},
  };
  for (const auto& [id, text] : damage) host::io::WriteFileAtomic(Records() / (id + ".json"), text);
  Restart();
  EXPECT_EQ(Names(), std::vector<std::string>{"fine"});
  // Skipping must neither rewrite nor remove anything: the damaged text is unchanged and the audio
  // is still beside it.
  for (const auto& [id, text] : damage) {
    EXPECT_EQ(host::io::ReadFile(Records() / (id + ".json")), text) << id;
    EXPECT_TRUE(fs::exists(Records() / (id + ".aac"))) << id;
  }
  const auto& crumbs = host::sdk::CrashReporter::Get().Breadcrumbs();
  // One breadcrumb for each of the four damaged records, and none for r_1.
  EXPECT_EQ(std::count_if(crumbs.begin(), crumbs.end(),
                          [](const std::string& c) { return c.starts_with("Unreadable performance record skipped"); }),
            4);
}

TEST_F(PerformanceRepositoryTest, ADamagedIdListIsRebuiltFromTheRecords) {
  Save("l_1", "oldest");
  Advance(1);
  Save("l_2", "damaged");
  Advance(1);
  Save("l_3", "newest");
  // The rebuild works from the records folder, so it has to pass over a record it cannot read and
  // a file that is no record.
  host::io::WriteFileAtomic(Records() / "l_2.json", "not json");
  host::io::WriteFileAtomic(Records() / "notes.txt", "not a record");
  // A list cut off, one without the expected member, and one whose ids are not strings. Each
  // restart writes a good list again, so every round has to damage it anew.
  for (const char* list :
       {"{\"availablePerformancesIds\":[\"l_", "{\"ids\":[]}", "{\"availablePerformancesIds\":[1]}"}) {
    host::io::WriteFileAtomic(Data() / "performance-ids-storage.json", list);
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"newest", "oldest"})) << list;
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"l_1", "l_3"})) << "written again, oldest first";
    EXPECT_EQ(host::io::ReadFile(Records() / "l_2.json"), "not json");
  }
  // A folder where the list should be cannot be read either.
  fs::remove(Data() / "performance-ids-storage.json");
  fs::create_directories(Data() / "performance-ids-storage.json");
  Restart();
  // Just the names are checked this time: with a folder at that path, ListedIds would have no file
  // to read.
  EXPECT_EQ(Names(), (std::vector<std::string>{"newest", "oldest"}));
}

TEST_F(PerformanceRepositoryTest, ASaveOrRenameThatCannotBeWrittenFailsAndKeepsTheAudio) {
  auto kept = Save("f_1", "kept");
  auto listBefore = host::io::ReadFile(Data() / "performance-ids-storage.json");
  changed = 0;
  // Recorded before the size limit applies, so the audio is whole and the failures below come from
  // the store's own writes.
  auto pending = Recorded("f_2");
  {
    // Room for the id list but not for a record: a list written first would name a recording without one.
    rondix::test::ScopedFileSizeLimit full(100);
    // Written compactly, a list of f_1 and f_2 takes 42 characters and fits in 100. The member
    // names and punctuation of a record already take 88, and its values carry it past the limit.
    EXPECT_EQ(repository->SavePerformance(pending), std::nullopt);
    EXPECT_FALSE(repository->RenamePerformance(kept, "renamed"));
  }
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(host::io::ReadFile(Records() / "f_2.aac"), "encoded") << "the audio stays";
  EXPECT_FALSE(fs::exists(Records() / "f_2.json"));
  EXPECT_EQ(host::io::ReadFile(Data() / "performance-ids-storage.json"), listBefore);
  EXPECT_EQ(repository->GetPerformanceById("f_2"), std::nullopt);
  // The rename failed on disk, so memory must still give the old name; otherwise the store would
  // show a name that is lost at the next launch.
  EXPECT_EQ(repository->GetPerformanceById("f_1"), kept);
  // With position 0, rfind can match just at the start, so a result of 0 means that the breadcrumb
  // begins with this text.
  EXPECT_EQ(
      host::sdk::CrashReporter::Get().Breadcrumbs().back().rfind("IO Exception when try to Write a performance : ", 0),
      0u);

  // The record written but not the list: still a failure, and nothing names the recording.
  fs::remove(Data() / "performance-ids-storage.json");
  // The folder is not empty, so neither a rename onto it nor a plain remove can clear the path.
  fs::create_directories(Data() / "performance-ids-storage.json" / "in the way");
  EXPECT_EQ(repository->SavePerformance(pending), std::nullopt);
  EXPECT_EQ(repository->GetPerformances().size(), 1u);
  EXPECT_TRUE(fs::exists(Records() / "f_2.aac"));
  EXPECT_EQ(changed, 0);

  // Once there is room again the same recording saves.
  fs::remove_all(Data() / "performance-ids-storage.json");
  // The two failed tries must not leave f_2 counted as used, or this save would be refused as a
  // duplicate id.
  ASSERT_TRUE(repository->SavePerformance(pending));
  Restart();
  // The old list is gone, so both takes load here if the last save wrote f_1 into the new list
  // beside f_2.
  EXPECT_EQ(repository->GetPerformances().size(), 2u);
}

// A null storage is refused when the object is built, and not later at its first read or write.
TEST_F(PerformanceRepositoryTest, ConstructionNeedsItsStorage) {
  EXPECT_THROW(PerformanceRepositoryImpl(nullptr, DeviceTarget::Android), QUV::Kit::BaseKit::Utils::PreconditionError);
  EXPECT_THROW(FilePerformanceStorage(nullptr), QUV::Kit::BaseKit::Utils::PreconditionError);
}

}  // namespace
}  // namespace TreskScripts::Performance
