#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Zip.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace host::io;
namespace fs = std::filesystem;

namespace {

// Writes stored (uncompressed) archives by hand, so that tests can hold names and attributes that no careful
// archiver would write.
class ZipBuilder {
 public:
  ZipBuilder& Add(std::string name, std::string data, uint32_t mode = 0100644) {
    _entries.push_back({std::move(name), std::move(data), mode});
    return *this;
  }
  std::string Bytes() const {
    std::string out, central;
    for (const auto& e : _entries) {
      uint32_t crc = Crc(e.data);
      uint32_t offset = static_cast<uint32_t>(out.size());
      U32(out, 0x04034b50), U16(out, 20), U16(out, 0), U16(out, 0), U16(out, 0), U16(out, 0x21);
      U32(out, crc), U32(out, e.data.size()), U32(out, e.data.size()), U16(out, e.name.size()), U16(out, 0);
      out += e.name + e.data;
      U32(central, 0x02014b50), U16(central, (3 << 8) | 20), U16(central, 20), U16(central, 0), U16(central, 0);
      U16(central, 0), U16(central, 0x21), U32(central, crc), U32(central, e.data.size()), U32(central, e.data.size());
      U16(central, e.name.size()), U16(central, 0), U16(central, 0), U16(central, 0), U16(central, 0);
      U32(central, e.mode << 16), U32(central, offset);
      central += e.name;
    }
    uint32_t start = static_cast<uint32_t>(out.size());
    out += central;
    U32(out, 0x06054b50), U16(out, 0), U16(out, 0), U16(out, _entries.size()), U16(out, _entries.size());
    U32(out, central.size()), U32(out, start), U16(out, 0);
    return out;
  }

 private:
  struct Entry {
    std::string name, data;
    uint32_t mode;
  };
  static void U16(std::string& s, size_t v) { s += {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }
  static void U32(std::string& s, size_t v) { U16(s, v & 0xffff), U16(s, (v >> 16) & 0xffff); }
  static uint32_t Crc(const std::string& data) {
    uint32_t crc = 0xffffffff;
    for (unsigned char c : data) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
  }
  std::vector<Entry> _entries;
};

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
  EXPECT_THROW(archive.Read("pack/loops/kick.opus", 69999), host::FormatError);
  EXPECT_THROW(archive.Read("missing"), host::FormatError);

  ZipArchive::FromBytes(bytes).ExtractAll(dir / "out");
  EXPECT_EQ(ReadFile(dir / "out/pack/score.json"), "{\"bpm\":124}");
  EXPECT_EQ(ReadFile(dir / "out/pack/loops/kick.opus"), std::string(70000, '\x01'));
  ZipArchive::FromBytes(bytes).ExtractAll(dir / "out");  // over an earlier extraction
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
    std::string bytes = ZipBuilder().Add("fine.txt", "ok").Add(c.name, "/etc/passwd", c.mode).Bytes();
    EXPECT_THROW(ZipArchive::FromBytes(bytes).ExtractAll(dir / "out"), host::FormatError) << c.name;
    EXPECT_FALSE(fs::exists(dir / "out")) << c.name;
  }
  EXPECT_FALSE(fs::exists(dir / "evil"));
  EXPECT_TRUE(IsSafeEntryName("a/b/c.txt"));
  EXPECT_TRUE(IsSafeEntryName("a/b/"));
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
  EXPECT_THROW(ZipArchive::Open(dir / "empty.zip"), host::FormatError);
  std::string bytes = ZipBuilder().Add("first.txt", "complete").Add("second.txt", std::string(500, 's')).Bytes();
  for (size_t cut : {bytes.size() - 1, bytes.size() - 30, bytes.size() / 2, size_t{10}})
    EXPECT_THROW(ZipArchive::FromBytes(bytes.substr(0, cut)).ExtractAll(dir / "cut"), host::FormatError) << cut;

  // The second entry's data no longer matches its checksum: the first, already written, is removed again.
  std::string damaged = bytes;
  damaged[damaged.find(std::string(500, 's')) + 100] = 'X';
  EXPECT_THROW(ZipArchive::FromBytes(damaged).ExtractAll(dir / "out"), host::FormatError);
  EXPECT_FALSE(fs::exists(dir / "out"));
  fs::create_directories(dir / "kept");
  EXPECT_THROW(ZipArchive::FromBytes(damaged).ExtractAll(dir / "kept"), host::FormatError);
  EXPECT_TRUE(fs::is_empty(dir / "kept")) << "a folder that existed stays, emptied of what was written";
}
