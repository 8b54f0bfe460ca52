/*
 * Pins the texts and numbers that identify screens and buttons in navigation, along with the
 * values that have no text and must raise.
 */
#include "app/shell/navigation/ScreenNavigation.h"

#include <gtest/gtest.h>

using namespace TreskScripts::Common;

TEST(ScreenNavigation, OriginTextsAndTheScreensThatHaveNone) {
  EXPECT_EQ(ScreenNavigation::GetNavigationOriginStringForEnum(ScreenNavigationEnum::None), "");
  EXPECT_EQ(ScreenNavigation::GetNavigationOriginStringForEnum(ScreenNavigationEnum::FreePad), "FREE_PAD");
  EXPECT_EQ(ScreenNavigation::GetNavigationOriginStringForEnum(ScreenNavigationEnum::SuggestionPack),
            "PACK_SUGGESTION");
  for (auto none :
       {ScreenNavigationEnum::LaunchScreen, ScreenNavigationEnum::IncentivePopup, ScreenNavigationEnum::TabSettings}) {
    // Written out instead of using EXPECT_THROW because the message, which names the offending
    // parameter, is checked too. A call that returns normally reaches ADD_FAILURE, and another
    // exception type escapes and fails the test.
    try {
      ScreenNavigation::GetNavigationOriginStringForEnum(none);
      ADD_FAILURE() << NameOf(none);
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "screenNavigation");
    }
  }
  EXPECT_EQ(ButtonNavigationEnumExtension::StringValue(ButtonNavigationEnum::StopAllLoops), "stop_all_loops");
  EXPECT_THROW(ButtonNavigationEnumExtension::StringValue(static_cast<ButtonNavigationEnum>(99)), std::out_of_range);
}

// The buttons' numbers are the ones reports and stored values have always carried; 7 stays unused.
TEST(ScreenNavigation, ButtonsKeepTheirNumbers) {
  // The numbers are spelled out instead of derived, so inserting or reordering an enumerator fails
  // here before stored values change meaning.
  const std::pair<ButtonNavigationEnum, int> numbers[] = {
      {ButtonNavigationEnum::CatalogButtonPad, 0},      {ButtonNavigationEnum::PadButtonCatalog, 6},
      {ButtonNavigationEnum::DynamicScreen, 8},         {ButtonNavigationEnum::SamplePackSuggestionLoadSample, 9},
      {ButtonNavigationEnum::SavedPerformanceQuit, 12}, {ButtonNavigationEnum::StopAllLoops, 13},
  };
  for (const auto& [button, number] : numbers) {
    // The text on the right is evaluated just when the comparison fails, so this loop checks
    // numbers and not texts.
    EXPECT_EQ(static_cast<int>(button), number) << ButtonNavigationEnumExtension::StringValue(button);
  }
  // 7 lies between the used values 6 and 8, so a plain range check would let it through; the
  // lookup has to refuse the gap itself.
  EXPECT_THROW(ButtonNavigationEnumExtension::StringValue(static_cast<ButtonNavigationEnum>(7)), std::out_of_range);
}
