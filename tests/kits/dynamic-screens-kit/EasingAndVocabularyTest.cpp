// The carousel's curves and the action keywords: values the configuration and the animations rely on.
#include "kits/dynamic-screens-kit/actions/ActionType.h"
#include "kits/dynamic-screens-kit/containers/EasingUtils.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

// The expected numbers follow from the powers: at 0.5 the cube in-curve gives 0.5^3 = 0.125 and
// its out-curve 1 - 0.125 = 0.875, while the fourth power gives 0.0625 and 0.9375.
TEST(EasingUtilsTest, CurvesAndClamps) {
  using namespace EasingUtils;
  EXPECT_FLOAT_EQ(EaseOutCube(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(EaseInCube(0.5f), 0.125f);
  EXPECT_FLOAT_EQ(EaseOutQuart(0.5f), 0.9375f);
  EXPECT_FLOAT_EQ(EaseInQuart(0.5f), 0.0625f);
  EXPECT_NEAR(EaseInSine(1), 1, 1e-6);
  EXPECT_FLOAT_EQ(EaseInCirc(1), 1);
  // Progress outside [0, 1] never overshoots either end.
  EXPECT_FLOAT_EQ(LerpScroll(0, 1, 2), 1);
  // The start lies above the end here, so the limit has to act on the progress: -1 counts as 0 and
  // the result is the start, 2.
  EXPECT_FLOAT_EQ(LerpScroll(2, 0, -1), 2);
  EXPECT_FLOAT_EQ(LerpScroll(1, 3, 0.5f), 1 + 2 * 0.875f);
  // One eased factor, 0.875, scales each component: 2 gives 1.75, 4 gives 3.5 and 8 gives 7.
  EXPECT_EQ(LerpBounceOut({0, 0, 0}, {2, 4, 8}, 0.5f), (Vec3{1.75f, 3.5f, 7}));
  EXPECT_EQ(LerpBounceIn({0, 0, 0}, {8, 8, 8}, 5), (Vec3{8, 8, 8}));
  EXPECT_FLOAT_EQ(MathUtils::NegativeClamp01(-3), -1);
  EXPECT_FLOAT_EQ(MathUtils::NegativeClamp01(0.4f), 0);
}

TEST(ActionsParserTest, KeywordsMatchExactlyAndEverythingElseIsNext) {
  struct Case {
    std::optional<std::string_view> keyword;
    ActionType type;
  };
  // "Login" and "setcontextualstates" differ from real keywords in letter case alone and still
  // fall back to Next, so the comparison is case-sensitive.
  for (const Case& c :
       {Case{"continue", ActionType::Next}, Case{"open_view", ActionType::OpenView}, Case{"leave", ActionType::Close},
        Case{"return_app", ActionType::ReturnToApp}, Case{"open_url", ActionType::OpenURL},
        Case{"login", ActionType::Login}, Case{"register", ActionType::Register},
        Case{"apple_sign_in", ActionType::AppleSignIn}, Case{"facebook_sign_in", ActionType::FbSignIn},
        Case{"setContextualStates", ActionType::SetContextualStates}, Case{"app_action", ActionType::appAction},
        Case{"Login", ActionType::Next}, Case{"setcontextualstates", ActionType::Next},
        Case{std::nullopt, ActionType::Next}, Case{"", ActionType::Next}}) {
    SCOPED_TRACE(c.keyword.value_or("<none>"));
    EXPECT_EQ(ActionsParser::ParseAction(c.keyword), c.type);
    // Every member writes back the keyword that reads as it.
    EXPECT_EQ(ActionsParser::ParseAction(ActionsParser::FormatAction(c.type)), c.type);
  }
  EXPECT_EQ(ActionsParser::FormatAction(ActionType::Next), "continue");
  // A number outside the enumeration is written as the default keyword, which reads back as Next.
  EXPECT_EQ(ActionsParser::FormatAction(static_cast<ActionType>(99)), "continue");
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
