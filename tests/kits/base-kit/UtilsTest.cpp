/*
 * Pins down how three base helpers fail and what they return: argument checks, enum names in both
 * directions, and a keyed list. Callers can see the exception texts, so the tests compare them
 * word for word through MessageOf.
 */
#include "kits/base-kit/EnumUtils.h"
#include "kits/base-kit/KitDictionary.h"
#include "kits/base-kit/utils/Precondition.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::BaseKit;
using Utils::Precondition;
using Utils::PreconditionError;

namespace {
// Twin shares its name with Light and is listed first, so taking the first match would fail. Its
// value 200 would be -56 as a signed byte, so a signed comparison would wrongly call it the
// smallest.
enum class Shade : uint8_t { Dark = 1, Light = 2, Twin = 200, Unnamed = 3 };
}
template <>
struct QUV::Kit::BaseKit::EnumCustomStringName<Shade> {
  static constexpr std::string_view FullName = "Tests.Shade";
  static constexpr std::pair<Shade, std::string_view> Names[] = {
      {Shade::Twin, "light"}, {Shade::Dark, "dark"}, {Shade::Light, "light"}};
};

namespace {
// An empty result stands for "nothing was thrown" in these tests.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(Precondition, MessagesAreFixed) {
  int value = 1;
  int* present = &value;
  int* absent = nullptr;
  EXPECT_EQ(MessageOf([&] { Precondition::CheckNotNull(absent); }), "Object is null");
  EXPECT_EQ(MessageOf([&] { Precondition::CheckNotNull(absent, "no value"); }), "no value");
  EXPECT_EQ(MessageOf([&] { Precondition::CheckNotNull("Graph"); }), "");
  // The index counts the pointers after the origin from zero: present is 0, absent is 1.
  EXPECT_EQ(MessageOf([&] { Precondition::CheckNotNull("Graph", present, absent, present); }),
            "object is null, index = 1, origin = Graph");
  EXPECT_EQ(MessageOf([&] { Precondition::CheckNeitherNullOrEmpty("", "empty"); }), "empty");
  // A single space counts as content; the text is not trimmed first.
  EXPECT_EQ(MessageOf([&] { Precondition::CheckNeitherNullOrEmpty(" ", "empty"); }), "");
  EXPECT_EQ(MessageOf([&] { Precondition::CheckIsTrue(false); }), "operation should be true");
  // A failed check is not an argument error.
  EXPECT_THROW(Precondition::CheckIsTrue(false), PreconditionError);
  EXPECT_FALSE((std::is_base_of_v<std::invalid_argument, PreconditionError>));
}

TEST(EnumUtils, RoundTripsAndFindsTheSmallestValueOfASharedName) {
  EXPECT_EQ(EnumUtils::GetEnumCustomStringName(Shade::Dark), "dark");
  EXPECT_EQ(EnumUtils::GetEnumFromCustomStringName<Shade>("dark"), Shade::Dark);
  EXPECT_EQ(EnumUtils::GetEnumFromCustomStringName<Shade>("light"), Shade::Light);
  // Names are matched with their case, and the message takes the type's name from FullName.
  EXPECT_EQ(MessageOf([] { EnumUtils::GetEnumFromCustomStringName<Shade>("Dark"); }),
            "EnumCustomStringName not find in Tests.Shade for value Dark");
  EXPECT_EQ(MessageOf([] { EnumUtils::GetEnumCustomStringName(Shade::Unnamed); }),
            "EnumerationValue as no EnumCustomStringName attribute");
}

TEST(KitDictionary, LooksUpExactlyAndRefusesDuplicates) {
  KitDictionary<int> d{{{"a", 1}, {"b", 2}}};
  EXPECT_EQ(d.GetItem("b"), 2);
  EXPECT_THROW(d.GetItem("B"), std::out_of_range);
  // The duplicate arrives after lookups have already run, so GetDictionary has to judge the list
  // as it is now.
  d.List.push_back({"a", 3});
  EXPECT_THROW(d.GetDictionary(), std::invalid_argument);
}
