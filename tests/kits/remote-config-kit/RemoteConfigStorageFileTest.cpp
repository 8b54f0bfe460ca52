/*
 * Checks that remote config values persist as JSON across host restarts, that damaged files are
 * read as far as possible, and that dates are accepted in one text shape. The storage tests point
 * the host's folders at a temporary directory before building a store, so a second host on that
 * directory reads what the first one wrote.
 */
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::RemoteConfigKit;

namespace {
void UseHome(const rondix::test::TempDir& home) {
  host::io::SetFolders({home / "data", home / "cache", home / "assets"});
}
}  // namespace

TEST(RemoteConfigStorageFile, ValuesSurviveARestartInTheirOrderAndTheFileIsPlainJson) {
  rondix::test::TempDir home;
  {
    host::Host first;
    UseHome(home);
    RemoteConfigStorageFile storage("v2");
    EXPECT_EQ(storage.FilePath().filename(), "remote-config-storage-filev2");
    storage.SaveValue({"catalog_file_id", "c1", "03/25/2024 14:05:09", false});
    storage.SaveValue({"other", "o", "03/25/2024 14:05:10", true});
    storage.SaveValue({"catalog_file_id", "c2", "03/26/2024 09:00:00", false});  // replaced in its place
    // The exact text also fixes the order: catalog_file_id stays ahead of other although it was
    // saved last.
    EXPECT_EQ(host::io::ReadFile(storage.FilePath()),
              "{\"catalog_file_id\":{\"key\":\"catalog_file_id\",\"value\":\"c2\",\"updateDate\":\"03/26/2024 "
              "09:00:00\",\"local\":false},\"other\":{\"key\":\"other\",\"value\":\"o\",\"updateDate\":\"03/25/2024 "
              "14:05:10\",\"local\":true}}");
  }
  // The first host and its storage are gone by now, so the values can only come from the file.
  host::Host second;
  UseHome(home);
  RemoteConfigStorageFile storage("v2");
  auto all = storage.GetAllSavedValues();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], RemoteConfigValue("catalog_file_id", "c2", "03/26/2024 09:00:00", false));
  EXPECT_EQ(all[1].local, true);

  EXPECT_TRUE(storage.DeleteValue("other"));
  auto before = host::io::ReadFile(storage.FilePath());
  std::filesystem::remove(storage.FilePath());
  EXPECT_FALSE(storage.DeleteValue("absent"));
  EXPECT_EQ(host::io::ReadFile(storage.FilePath()), before) << "deleting nothing still rewrites the file";
}

TEST(RemoteConfigStorageFile, ADamagedFileGivesAnEmptyStoreAndDamagedEntriesAreDropped) {
  rondix::test::TempDir home;
  host::Host h;
  UseHome(home);
  auto path = RemoteConfigStorageFile::RemoteConfigStorageDataPath().string() + "v2";
  // A cut-off object, and valid JSON whose top level is an array or a string, give no entries and
  // no exception.
  for (const char* damaged : {"{\"a\":", "[1,2]", "\x00\x01\x02", "\"text\""}) {
    host::io::WriteFileAtomic(path, damaged);
    EXPECT_TRUE(RemoteConfigStorageFile("v2").GetAllSavedValues().empty()) << damaged;
  }
  // Entry a has a number where text is expected and is dropped alone; b has no updateDate and is
  // still kept.
  host::io::WriteFileAtomic(path,
                            "{\"a\":{\"key\":\"a\",\"value\":5},\"b\":{\"key\":\"b\",\"value\":\"x\",\"local\":true}}");
  auto all = RemoteConfigStorageFile("v2").GetAllSavedValues();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].key, "b");
}

TEST(RemoteConfigStorageFile, DatesReadBackOnlyInTheirExactShape) {
  const int64_t at = 1711375509000;  // a whole second
  std::string text = FormatInvariantDate(at);
  EXPECT_EQ(text.size(), 19u);
  EXPECT_EQ(ParseInvariantDate(text), at);
  EXPECT_EQ(FormatInvariantDate(at + 999), text) << "seconds are cut, never rounded up";
  // Shape is not enough: month 13, 30 February and hour 24 have the right digits and separators
  // but name no real time.
  for (const char* bad : {"", "3/25/2024 14:05:09", "03/25/2024 14:05", "13/01/2024 00:00:00", "02/30/2024 00:00:00",
                          "03-25-2024 14:05:09", "03/25/2024 24:00:00", "aa/bb/cccc dd:ee:ff"})
    EXPECT_EQ(ParseInvariantDate(bad), std::nullopt) << bad;
}
