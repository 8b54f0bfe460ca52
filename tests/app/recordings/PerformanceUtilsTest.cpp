// Ids, names, paths, labels and sharing of recordings.
#include "app/audio/RecordingFiles.h"
#include "host/core/Errors.h"
#include "host/device/ShareSheet.h"
#include "tests/app/recordings/RecordingsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace TreskScripts::Performance {
namespace {

namespace fs = std::filesystem;
using DeviceTarget = PerformanceUtils::DeviceTarget;

// Checks the static helpers that turn a pack name and the clock into ids, names and file paths,
// and that format and share a take. The simulated clock makes ids and names predictable, and the
// fixture's temporary folders hold the files. The ids matter most: a path is built from an id, so
// an unsafe one must be cleaned when it is made or refused when it is used.
struct PerformanceUtilsTest : testing::Test, rondix::test::RecordingsFixture {};

TEST_F(PerformanceUtilsTest, IdsAreTheLowerCasePackAndTheWallClockAndAlwaysAPlainFileName) {
  // Moves the clock back by all it shows and then on by 42 ms, whatever time the host started at.
  // The assertion after it guards against rounding in the conversion to seconds.
  sim->clock->Advance(-sim->clock->WallMillis() / 1000.0 + 0.042);  // Unix millisecond 42
  ASSERT_EQ(sim->clock->WallMillis(), 42);
  EXPECT_EQ(PerformanceUtils::BuildPerformanceId("City_Trap"), "city_trap_42");
  // A leading dot and each character outside the allowed set become an underscore, byte by byte.
  // In "../../../etc/x" the first dot and the four slashes change while the other dots stay; each
  // two-byte letter of the fourth name gives two underscores.
  struct Case {
    const char* pack;
    const char* id;
  } cases[] = {
      {"Lo-Fi.Beats", "lo-fi.beats_42"},
      {"../../../etc/x", "_._.._.._etc_x_42"},
      {"a\\b", "a_b_42"},
      {"\xC3\xA9t\xC3\xA9", "__t___42"},
      {"", "_42"},
  };
  for (const auto& c : cases) {
    std::string id = PerformanceUtils::BuildPerformanceId(c.pack);
    EXPECT_EQ(id, c.id) << c.pack;
    EXPECT_TRUE(PerformanceUtils::IsSafePerformanceId(id));
    EXPECT_EQ(fs::path(PerformanceUtils::BuildJsonFilePath(id)).parent_path(), Records());
  }
  // An id has at most 200 characters, and the pack name gives way, not the time: 197 letters and
  // "_42" make 200. Cutting the end instead would give takes of one long-named pack the same id.
  std::string longId = PerformanceUtils::BuildPerformanceId(std::string(300, 'P'));
  EXPECT_EQ(longId.size(), 200u);
  EXPECT_TRUE(longId.ends_with("p_42"));

  // Here the ids come from outside BuildPerformanceId, so nothing is repaired: the check says no
  // and the path builders throw.
  for (const char* unsafe : {"", ".hidden_1", "../x_1", "a/b_1", "a\\b_1", "line\n_1"}) {
    EXPECT_FALSE(PerformanceUtils::IsSafePerformanceId(unsafe)) << unsafe;
    EXPECT_THROW(PerformanceUtils::BuildJsonFilePath(unsafe), host::ArgumentError) << unsafe;
    EXPECT_THROW(PerformanceUtils::BuildEncodedFilePath(DeviceTarget::Android, unsafe), host::ArgumentError);
  }
  // One character over the limit.
  EXPECT_FALSE(PerformanceUtils::IsSafePerformanceId(std::string(201, 'a')));
}

TEST_F(PerformanceUtilsTest, TheDefaultNameKeepsThePackAndTellsTheLocalTime) {
  // The text behind getenv may change once setenv runs, so it is copied before the zone is set.
  const char* oldTz = std::getenv("TZ");
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC-2", 1);  // two hours east of UTC
  tzset();
  sim->clock->Advance(12 * 3600 + 3 * 60 + 9);  // 12:03:09 UTC
  // 12:03:09 UTC is 14:03:09 two hours to the east, hence 140309 in the name. The pack keeps its
  // capitals here, unlike in an id.
  std::string name = PerformanceUtils::BuildPerformanceDefaultName("City_Trap");
  // The zone belongs to the whole process, so it is put back before the check. A variable that was
  // not set is removed, as an empty TZ is not the same as none.
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(name, "City_Trap_record_140309");
}

TEST_F(PerformanceUtilsTest, AudioPathsFollowTheTargetAndMatchTheRecorders) {
  // The recorder and the store build this path separately. If they differed, the store would look
  // for audio where none was written.
  EXPECT_EQ(PerformanceUtils::BuildEncodedFilePath(DeviceTarget::Android, "p_1"),
            QUVAudio::RecordingFiles::EncodedFilePath("p_1").string());
  EXPECT_EQ(PerformanceUtils::BuildEncodedFilePath(DeviceTarget::Ios, "p_1"), (Records() / "p_1.m4a").string());
  EXPECT_EQ(PerformanceUtils::BuildJsonFilePath("p_1"), (Records() / "p_1.json").string());
  // Caught by hand because the message is checked too, which EXPECT_THROW does not do.
  try {
    PerformanceUtils::BuildEncodedFilePath(DeviceTarget::NotSupported, "p_1");
    ADD_FAILURE() << "no error";
  } catch (const host::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Device target not managed, found : NotSupported");
  }
}

TEST(PerformanceUtils, DisplayNamesAndTimeLabels) {
  for (const char* good : {"My take 2", "a", "UPPER_lower-09", " "})
    EXPECT_TRUE(PerformanceUtils::IsValidDisplayName(good)) << good;
  for (const char* bad : {"", "take.1", "\xC3\xA9t\xC3\xA9", "a/b", "tab\t", "new\nline"})
    EXPECT_FALSE(PerformanceUtils::IsValidDisplayName(bad)) << bad;
  // Minutes do not roll over into hours: 3725 seconds are 62 minutes and 5 seconds, shown as
  // 62:05.
  struct Case {
    int seconds;
    const char* label;
  } cases[] = {{0, "00:00"},  {5, "00:05"},   {59, "00:59"},  {60, "01:00"},
               {75, "01:15"}, {599, "09:59"}, {600, "10:00"}, {3725, "62:05"}};
  for (const auto& c : cases) EXPECT_EQ(PerformanceUtils::GetTimeFormat(c.seconds), c.label) << c.seconds;
}

TEST_F(PerformanceUtilsTest, SharingSavesACopyUnderAFreeNameAndSaysWhere) {
  auto shared = home / "shared";
  host::device::SetShareFolder(shared);
  auto audio = PerformanceUtils::BuildEncodedFilePath(DeviceTarget::Android, "city_trap_7");
  host::io::WriteFileAtomic(audio, "sound");
  // The target decides the MIME type alone; the copy keeps the name of the audio file, so the iOS
  // case still ends in .aac. Earlier copies stay in the folder, which is why the second and third
  // get (2) and (3).
  struct Case {
    DeviceTarget target;
    const char* mime;
    const char* name;
  } cases[] = {{DeviceTarget::Android, "audio/aac", "city_trap_7.aac"},
               {DeviceTarget::NotSupported, "audio/aac", "city_trap_7 (2).aac"},
               {DeviceTarget::Ios, "audio/m4a", "city_trap_7 (3).aac"}};
  for (const auto& c : cases) {
    auto result = PerformanceUtils::SharePerformance(audio, c.target);
    ASSERT_TRUE(result.shared) << result.error;
    EXPECT_EQ(result.mimeType, c.mime);
    EXPECT_EQ(result.destination, shared / c.name);
    EXPECT_EQ(host::io::ReadFile(result.destination), "sound");
  }
  EXPECT_TRUE(fs::exists(audio)) << "the recording stays";
  // A missing file is reported in the result, with a text, and not thrown.
  auto missing = PerformanceUtils::SharePerformance((Records() / "gone_1.aac").string(), DeviceTarget::Android);
  EXPECT_FALSE(missing.shared);
  EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace TreskScripts::Performance
