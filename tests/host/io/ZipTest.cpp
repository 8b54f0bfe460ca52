/*
 * Builds small archives in memory with ZipBuilder, feeds them to ZipArchive and checks what is
 * returned, thrown and left on disk. Open takes a path and FromBytes the raw bytes; both lead to
 * the same reading and extraction. Each test has its own temporary folder, so a missing output
 * folder shows that a refused extraction left nothing behind. A file that cannot be opened gives
 * IoError, while bad contents, names or sizes give FormatError.
 */
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Zip.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace host::io;
namespace fs = std::filesystem;

namespace {

using rondix::test::ZipBuilder;

// Counts folders as well as files, since the iterator visits both.
size_t CountFiles(const fs::path& folder) {
  size_t n = 0;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) ++n;
  return n;
}

}  // namespace

TEST(Zip, ListsReadsAndExtractsWithPaths) {
  rondix::test::TempDir dir;
  std::string bytes = ZipBuilder()
                          .Add("pack/", "", 040755)
                          .Add("pack/score.json", "{\"bpm\":124}")
                          .Add("pack/loops/kick.opus", std::string(70000, '\x01'))
                          .Bytes();
  WriteFileAtomic(dir / "pack.zip", bytes);
  ZipArchive archive = ZipArchive::Open(dir / "pack.zip");
  ASSERT_EQ(archive.Entries().size(), 3u);
  EXPECT_TRUE(archive.Entries()[0].isDirectory);
  EXPECT_EQ(archive.Entries()[2].name, "pack/loops/kick.opus");
  EXPECT_EQ(archive.Entries()[2].size, 70000u);
  EXPECT_EQ(archive.Read("pack/score.json"), "{\"bpm\":124}");
  // One byte below the entry's 70000, so the read is refused instead of being cut to fit.
  EXPECT_THROW(archive.Read("pack/loops/kick.opus", 69999), host::FormatError);
  EXPECT_THROW(archive.Read("missing"), host::FormatError);

  ZipArchive::FromBytes(bytes).ExtractAll(dir / "out");
  EXPECT_EQ(ReadFile(dir / "out/pack/score.json"), "{\"bpm\":124}");
  EXPECT_EQ(ReadFile(dir / "out/pack/loops/kick.opus"), std::string(70000, '\x01'));
  ZipArchive::FromBytes(bytes).ExtractAll(dir / "out");  // over an earlier extraction
  // Two folders (pack, pack/loops) and two files make 4; leftovers from the second run would raise
  // the count.
  EXPECT_EQ(CountFiles(dir / "out"), 4u);
  EXPECT_THROW(ZipArchive::Open(dir / "missing.zip"), host::IoError);
}

TEST(Zip, HostileArchivesWriteNothing) {
  rondix::test::TempDir dir;
  struct Case {
    const char* name;
    uint32_t mode;
  } cases[] = {
      {"../evil", 0100644},  {"/tmp/evil", 0100644}, {"a/../../evil", 0100644}, {"a\\..\\..\\evil", 0100644},
      {"..\\evil", 0100644}, {"C:/evil", 0100644},   {"a//evil", 0100644},      {"./evil", 0100644},
      {"a/..", 0100644},     {"link", 0120777},
  };
  for (const auto& c : cases) {
    // The good entry comes first, so checking names only while writing would already have left
    // out/fine.txt behind. The second body matters as a target only for "link", whose mode marks a
    // symbolic link.
    std::string bytes = ZipBuilder().Add("fine.txt", "ok").Add(c.name, "/etc/passwd", c.mode).Bytes();
    EXPECT_THROW(ZipArchive::FromBytes(bytes).ExtractAll(dir / "out"), host::FormatError) << c.name;
    EXPECT_FALSE(fs::exists(dir / "out")) << c.name;
  }
  // Where "../evil" would land when resolved from dir/out.
  EXPECT_FALSE(fs::exists(dir / "evil"));
  EXPECT_TRUE(IsSafeEntryName("a/b/c.txt"));
  EXPECT_TRUE(IsSafeEntryName("a/b/"));
  // Two dots are refused only as a whole path component, not as part of a longer name.
  EXPECT_TRUE(IsSafeEntryName("..a/b..c"));

  // A symbolic link already in the destination is not followed.
  fs::create_directories(dir / "outside");
  fs::create_directories(dir / "dest");
  fs::create_directory_symlink(dir / "outside", dir / "dest/pack");
  std::string bytes = ZipBuilder().Add("pack/a.txt", "x").Bytes();
  EXPECT_THROW(ZipArchive::FromBytes(bytes).ExtractAll(dir / "dest"), host::FormatError);
  EXPECT_TRUE(fs::is_empty(dir / "outside"));
}

TEST(Zip, SizeAndCountAreBounded) {
  rondix::test::TempDir dir;
  std::string two = ZipBuilder().Add("a", std::string(60, 'a')).Add("b", std::string(60, 'b')).Bytes();
  // The limit covers the sum and is inclusive: 60 + 60 = 120 bytes fail at 119 and pass at 120,
  // though neither entry alone exceeds either limit.
  EXPECT_THROW(ZipArchive::FromBytes(two).ExtractAll(dir / "out", {.maxTotalBytes = 119}), host::FormatError);
  EXPECT_FALSE(fs::exists(dir / "out"));
  EXPECT_NO_THROW(ZipArchive::FromBytes(two).ExtractAll(dir / "out", {.maxTotalBytes = 120}));

  ZipBuilder many;
  for (int i = 0; i < 4; ++i) many.Add("f" + std::to_string(i), "x");
  EXPECT_THROW(ZipArchive::FromBytes(many.Bytes()).ExtractAll(dir / "many", {.maxEntries = 3}), host::FormatError);
  EXPECT_FALSE(fs::exists(dir / "many"));
}

TEST(Zip, GarbageTruncatedOrDamagedArchivesGiveFormatErrors) {
  rondix::test::TempDir dir;
  EXPECT_THROW(ZipArchive::FromBytes(std::string(1000, 'z')), host::FormatError);
  EXPECT_THROW(ZipArchive::FromBytes(""), host::FormatError);
  WriteFileAtomic(dir / "empty.zip", "");
  // The file exists and can be read, so this is a format failure, unlike the IoError for a missing
  // path.
  EXPECT_THROW(ZipArchive::Open(dir / "empty.zip"), host::FormatError);
  std::string bytes = ZipBuilder().Add("first.txt", "complete").Add("second.txt", std::string(500, 's')).Bytes();
  for (size_t cut : {bytes.size() - 1, bytes.size() - 30, bytes.size() / 2, size_t{10}})
    EXPECT_THROW(ZipArchive::FromBytes(bytes.substr(0, cut)).ExtractAll(dir / "cut"), host::FormatError) << cut;

  // The second entry's data no longer matches its checksum: the first, already written, is removed again.
  std::string damaged = bytes;
  // Finding the run of 500 letters needs the data to stand uncompressed in the archive. Only one
  // byte changes, so names and sizes still agree.
  damaged[damaged.find(std::string(500, 's')) + 100] = 'X';
  EXPECT_THROW(ZipArchive::FromBytes(damaged).ExtractAll(dir / "out"), host::FormatError);
  EXPECT_FALSE(fs::exists(dir / "out"));
  fs::create_directories(dir / "kept");
  EXPECT_THROW(ZipArchive::FromBytes(damaged).ExtractAll(dir / "kept"), host::FormatError);
  EXPECT_TRUE(fs::is_empty(dir / "kept")) << "a folder that existed stays, emptied of what was written";
}
