// The pack model: cover lookup with its fallbacks, the pad geometry, sample types and the archive a build
// plays.
#include "app/packs/GorrinSamplePack.h"
#include "host/core/Errors.h"
#include "host/device/DeviceInfo.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace Gorrin {
namespace {

using TreskScripts::DistantTexture::CoverQuality;
using TreskScripts::Quality::ScreenQuality;

// Keys join a size and a screen suffix, as in medium_2x. A lookup tries the exact key, then the
// same size on other screens, then other sizes. Average with Large finds no big_2x and takes
// big_3x; Good with Medium finds no medium at all and takes small_1x, the lowest screen, not
// big_3x.
TEST(PackFilesIdContainerTest, CoversFallBackToTheLowestScreenQuality) {
  PackFilesIdContainer files("mp3", "opus", "preview", {{"small_1x", "poor-small"}, {"big_3x", "good-large"}});
  struct Case {
    ScreenQuality screen;
    CoverQuality cover;
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {ScreenQuality::Poor, CoverQuality::Small, "poor-small"},     // exact
      {ScreenQuality::Good, CoverQuality::Large, "good-large"},     // exact
      {ScreenQuality::Good, CoverQuality::Medium, "poor-small"},    // no medium anywhere: any size, lowest screen
      {ScreenQuality::Average, CoverQuality::Large, "good-large"},  // the asked size first
  };
  for (const auto& c : cases)
    EXPECT_EQ(files.GetCoverId(c.screen, c.cover), c.id) << static_cast<int>(c.screen) << static_cast<int>(c.cover);
  // With no covers there is nothing to fall back to, and the answer is empty rather than an
  // exception.
  EXPECT_EQ(PackFilesIdContainer("a", "b", "c", {}).GetCoverId(ScreenQuality::Good, CoverQuality::Large), std::nullopt);
  EXPECT_EQ(PackFilesIdContainer::GetCoverHash(ScreenQuality::Average, CoverQuality::Medium), "medium_2x");
  EXPECT_THROW(files.GetBannerPhone(), std::out_of_range);
  try {
    // The value 7 matches no cover quality; reaching the next line means nothing was thrown.
    PackFilesIdContainer::GetCoverPrefix(static_cast<CoverQuality>(7));
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Unknown cover quality : 7");
  }
}

TEST(PackFilesIdContainerTest, TheEditorPlaysTheMp3Archive) {
  rondix::test::SimulatedHost sim;
  PackFilesIdContainer files("mp3", "opus", "preview", {});
  EXPECT_EQ(files.GetSamplesFileId(), "opus");
  host::device::DeviceInfo info;
  // The same container gave opus a moment ago, so the archive is chosen at each call and not when
  // the container is built.
  info.editor = true;
  host::device::DeviceInfo::Install(info);
  EXPECT_EQ(files.GetSamplesFileId(), "mp3");
}

TEST(GorrinSamplePackTest, GeometryAndACopyOfTheSamples) {
  GorrinSamplePack pack("city_trap", "City", "Artist",
                        {GorrinSample("s1", "Kick", "drums", GorrinSampleType::Loop, 59, "a.opus")}, 140, true, {});
  // Clearing the returned list must leave the pack's own samples alone.
  auto samples = pack.Samples();
  samples.clear();
  EXPECT_EQ(pack.Samples().size(), 1u);
  EXPECT_EQ(pack.PreviewName(), "city_trap_preview.mp3");
  // Pads start at 36 with four to a group: 47 gives (47 - 36) / 4 = 2, and 83 gives 11. Deck A
  // ends at 59, the last pad of group 5, and 60 opens group 6 on the other deck.
  const std::tuple<int, int, bool> positions[] = {
      {36, 0, true}, {47, 2, true}, {59, 5, true}, {60, 6, false}, {83, 11, false}};
  for (auto [position, group, deckA] : positions) {
    EXPECT_EQ(GorrinSamplePack::GroupOf(position), group) << position;
    EXPECT_EQ(GorrinSamplePack::IsOnDeckA(position), deckA) << position;
  }
}

// The match is case-sensitive, and an unknown text throws instead of falling back to a type.
TEST(GorrinSampleTypeTest, OnlyTheExactTexts) {
  EXPECT_EQ(GorrinSampleTypeUtils::GetGorrinSampleTypeForStringType("loop"), GorrinSampleType::Loop);
  EXPECT_EQ(GorrinSampleTypeUtils::GetGorrinSampleTypeForStringType("oneshot"), GorrinSampleType::OneShot);
  try {
    GorrinSampleTypeUtils::GetGorrinSampleTypeForStringType("Loop");
    ADD_FAILURE();
  } catch (const host::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Unknown type id Loop");
  }
}

}  // namespace
}  // namespace Gorrin
