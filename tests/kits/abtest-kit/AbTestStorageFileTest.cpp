/*
 * Checks how A/B test values are kept on disk: the exact bytes, survival from one host to the
 * next, and what happens when the file cannot be used. The tests point the host's folders at a
 * temporary directory and go through AbTestStorageFile. Where persistence matters, they read back
 * with a new object, which has only the file to rely on.
 */
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "kits/abtest-kit/AbTestStorageFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::AbtestKit;

namespace {
void UseHome(const rondix::test::TempDir& home) {
  host::io::SetFolders({home / "data", home / "cache", home / "assets"});
}
const auto Fixture = rondix::test::SourceDir() / "tests/fixtures/records/ab-test-storage-file_v1";
}  // namespace

TEST(AbTestStorageFile, ReadsAndWritesTheReferenceLayout) {
  rondix::test::TempDir home;
  host::Host h;
  UseHome(home);
  // copy_file does not create folders, so the data folder has to exist first.
  std::filesystem::create_directories(home / "data");
  std::filesystem::copy_file(Fixture, home / "data/ab-test-storage-file_v1");
  AbTestStorageFile storage("_v1");
  EXPECT_EQ(storage.GetAllSavedValues(),
            (std::vector<AbTestValue>{{"amplitude_event_001", "control", true}, {"pad_layout_002", "wide", false}}));
  // Saving what is there writes the same bytes the reference serialiser wrote.
  storage.SaveValue({"pad_layout_002", "wide", false});
  // Equal bytes also mean that saving a known key replaces its entry in place and adds no second
  // one.
  EXPECT_EQ(host::io::ReadFile(storage.FilePath()), host::io::ReadFile(Fixture));
}

TEST(AbTestStorageFile, ValuesSurviveARestartAndADamagedFileDoesNotStopTheStart) {
  rondix::test::TempDir home;
  {
    // The inner scope ends the first host before the second starts, so only the files in home
    // carry over.
    host::Host first;
    UseHome(home);
    AbTestStorageFile storage("_v1");
    EXPECT_TRUE(storage.GetAllSavedValues().empty());
    storage.SaveValue({"amplitude_event_001", "event_amplitude_on", false});
    storage.SaveValue({"b", "x", true});
    EXPECT_TRUE(storage.DeleteValue("b"));
    EXPECT_FALSE(storage.DeleteValue("b"));
  }
  host::Host second;
  UseHome(home);
  AbTestStorageFile storage("_v1");
  EXPECT_EQ(storage.GetSavedValue("amplitude_event_001"),
            AbTestValue("amplitude_event_001", "event_amplitude_on", false));
  EXPECT_EQ(storage.GetSavedValue("b"), std::nullopt);

  std::string bytes = host::io::ReadFile(storage.FilePath());
  // Cut in half, not a record at all, and empty: each reads as no values, and the constructor does
  // not throw.
  for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), std::string("garbage"), std::string()}) {
    host::io::WriteFileAtomic(storage.FilePath(), damaged);
    EXPECT_TRUE(AbTestStorageFile("_v1").GetAllSavedValues().empty());
  }
  // A file holding some other record is not ours either.
  host::io::WriteFileAtomic(storage.FilePath(), host::io::ReadFile(rondix::test::SourceDir() /
                                                                   "tests/fixtures/records/sample-packs-ids_played"));
  AbTestStorageFile other("_v1");
  EXPECT_TRUE(other.GetAllSavedValues().empty());
  other.SaveValue({"k", "v", false});
  // Saving over the other record replaces it, and the file then loads with just the new value.
  EXPECT_EQ(AbTestStorageFile("_v1").GetAllSavedValues().size(), 1u);
}
