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
