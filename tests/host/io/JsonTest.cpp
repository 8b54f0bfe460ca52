/*
 * Checks the JSON layer from text to value and back: ParseJson with its limits on bytes, depth and
 * array items, Dump with its number formatting, and the member getters. Refusals are expected as
 * host::FormatError, and two tests also read the message to tell one cause from another.
 * WideObject builds the large inputs shared by the timing test and the repeated-key test.
 */
#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <chrono>

using namespace host::io;

// With no limits given, 64 levels pass and 65 fail. The 100000 case must end in the same
// exception, not in an exhausted stack. Objects count as levels too: the nested one has four, one
// over its limit of 3, and "[1,2,3]" is seven bytes against a limit of six.
TEST(Json, ParsingIsBoundedInSizeAndDepth) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(ParseJson(nested(64)));
  EXPECT_THROW(ParseJson(nested(65)), host::FormatError);
  EXPECT_THROW(ParseJson(nested(100000)), host::FormatError);
  EXPECT_NO_THROW(ParseJson(nested(3), {.maxDepth = 3}));
  EXPECT_THROW(ParseJson(R"({"a":{"b":{"c":{}}}})", {.maxDepth = 3}), host::FormatError);
  EXPECT_THROW(ParseJson(R"([1,2,3])", {.maxBytes = 6}), host::FormatError);
  EXPECT_THROW(ParseJson("[2E322]"), host::FormatError);  // a number no type holds
  EXPECT_THROW(ParseJson(R"({"tempo":-1e419})"), host::FormatError);

  // The last entry is valid in its brackets and quotes but escapes half a surrogate pair, which
  // stands for no character.
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} x", "\"\\ud800\""}) {
    try {
      ParseJson(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const host::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find("Malformed JSON"), std::string::npos) << e.what();
    }
  }
}

TEST(Json, AnArrayPastItsItemBoundIsRefusedAsItIsRead) {
  const JsonLimits two{.maxArrayItems = 2};
  EXPECT_NO_THROW(ParseJson("[[1,2],[3,4]]", two)) << "each array counts its own items";
  EXPECT_NO_THROW(ParseJson(R"({"a":1,"b":2,"c":3})", two)) << "an object's members are no array's items";
  // Empty arrays and objects count as items of the array around them, so "[[],[],[]]" is refused
  // although no number is in it.
  for (const char* over : {"[1,2,3]", R"({"steps":[{},{},{}]})", "[[1,2,3]]", "[[],[],[]]"}) {
    try {
      ParseJson(over, two);
      ADD_FAILURE() << "accepted: " << over;
    } catch (const host::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find("more than the 2 items"), std::string::npos) << e.what();
    }
  }
}

// The width of the source type decides the digits: a third takes eight as a float and sixteen as a
// double. 16777217 is 2^24 + 1, which a float cannot hold, so that case fails if doubles are
// narrowed on the way out.
TEST(Json, FloatsAreWrittenInTheirShortestForm) {
  struct Case {
    Json value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {15.5f, "15.5"},
      {1.0f, "1.0"},
      {-0.0f, "-0.0"},
      {1e30f, "1e+30"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789.0, "123456789.0"},
      {16777217.0, "16777217.0"},
      {3, "3"},
      {NAN, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(c.value), c.text);
  // 1e-45f rounds to the smallest subnormal float and 3.4e38f lies near the largest, so both ends
  // of the range are covered.
  for (float f : {0.1f, 1.0f / 3.0f, 3.4e38f, 1e-45f, 7.75f})
    EXPECT_EQ(ParseJson(Dump(f)).get<float>(), f) << "reads back to the same float";

  Json record = {
      {"name", "pad \"7\"\n"}, {"gain", 0.8f}, {"steps", {1, 2.5f, nullptr, true}}, {"empty", Json::object()}};
  // Members come out in the order they were given, not sorted by name.
  EXPECT_EQ(Dump(record), R"({"name":"pad \"7\"\n","gain":0.8,"steps":[1,2.5,null,true],"empty":{}})");
  EXPECT_EQ(ParseJson(Dump(record))["gain"].get<float>(), 0.8f);
}

TEST(Json, MembersAreFoundExactlyFirstThenIgnoringCase) {
  Json object =
      ParseJson(R"({"LessonId":"a","lessonid":"b","Bpm":124,"Gain":0.5,"On":true,"Big":18446744073709551615})");
  // The exact spelling wins even though "LessonId" stands earlier in the text.
  EXPECT_EQ(GetString(object, "lessonid"), "b");
  EXPECT_EQ(GetString(object, "LESSONID"), "a") << "the first that matches, in file order";
  EXPECT_EQ(GetInt(object, "bpm"), 124);
  EXPECT_EQ(GetInt(object, "gain", -1), -1) << "a fraction is no integer";
  EXPECT_EQ(GetInt(object, "big", -1), -1) << "out of range";
  EXPECT_FLOAT_EQ(GetFloat(object, "gain"), 0.5f);
  EXPECT_EQ(GetDouble(object, "bpm"), 124.0);
  EXPECT_TRUE(GetBool(object, "on"));
  EXPECT_EQ(GetString(object, "bpm", "none"), "none") << "another type gives the fallback";
  EXPECT_EQ(FindMember(object, "missing"), nullptr);
  EXPECT_EQ(FindMember(Json::array(), "x"), nullptr);
}

namespace {

std::string WideObject(size_t members) {
  std::string text = "{";
  for (size_t i = 0; i < members; ++i) text += fmt::format("{}\"key{}\":{}", i ? "," : "", i, i);
  return text + "}";
}

// The result is worked out before parsed is destroyed, so the time to free the tree is not
// counted.
double SecondsToParse(const std::string& text) {
  auto start = std::chrono::steady_clock::now();
  Json parsed = ParseJson(text);
  EXPECT_TRUE(parsed.is_object());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(Json, WideObjectsParseInTimeLinearInTheirMembers) {
  // Sixteen times the members may cost about sixteen times as long, never the 256 of a quadratic parse. The
  // limit sits four times off each, and the fastest of several interleaved runs is compared, so a loaded
  // machine or a sanitizer's slowdown, which stretch both sizes alike or only some runs, cannot fail it.
  std::string small = WideObject(10000), large = WideObject(160000);
  double smallSeconds = 1e9, largeSeconds = 1e9;
  for (int run = 0; run < 5; ++run) {
    smallSeconds = std::min(smallSeconds, SecondsToParse(small));
    largeSeconds = std::min(largeSeconds, SecondsToParse(large));
  }
  EXPECT_LT(largeSeconds, smallSeconds * 64)
      << smallSeconds << " s for 10,000 members, " << largeSeconds << " s for 160,000";
}

TEST(Json, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
  // Past a few members the keys are found through an index: repeats are tested on both sides of that size.
  for (size_t members : {3, 40, 5000}) {
    std::string text = WideObject(members);
    // Dropping the closing brace lets the repeats be appended. With three members, key1 goes from
    // 1 to "again" and key0 from 0 to an object, while the size stays 3. The "key1" inside that
    // object belongs to another level and must not touch the outer one.
    text.pop_back();
    text += R"(,"key1":"again","key0":{"inner":[1,{"key1":2}]}})";
    Json object = ParseJson(text);
    ASSERT_EQ(object.size(), members) << members;
    size_t index = 0;
    for (const auto& [key, value] : object.items()) EXPECT_EQ(key, fmt::format("key{}", index++));
    EXPECT_EQ(object["key1"], "again");
    EXPECT_EQ(Dump(object["key0"]), R"({"inner":[1,{"key1":2}]})");
    EXPECT_EQ(object[fmt::format("key{}", members - 1)], members - 1);
  }
}
