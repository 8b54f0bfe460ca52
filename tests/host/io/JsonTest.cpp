#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace host::io;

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

  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} x", "\"\\ud800\""}) {
    try {
      ParseJson(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const host::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find("Malformed JSON"), std::string::npos) << e.what();
    }
  }
}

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
  for (float f : {0.1f, 1.0f / 3.0f, 3.4e38f, 1e-45f, 7.75f})
    EXPECT_EQ(ParseJson(Dump(f)).get<float>(), f) << "reads back to the same float";

  Json record = {
      {"name", "pad \"7\"\n"}, {"gain", 0.8f}, {"steps", {1, 2.5f, nullptr, true}}, {"empty", Json::object()}};
  EXPECT_EQ(Dump(record), R"({"name":"pad \"7\"\n","gain":0.8,"steps":[1,2.5,null,true],"empty":{}})");
  EXPECT_EQ(ParseJson(Dump(record))["gain"].get<float>(), 0.8f);
}

TEST(Json, MembersAreFoundExactlyFirstThenIgnoringCase) {
  Json object =
      ParseJson(R"({"LessonId":"a","lessonid":"b","Bpm":124,"Gain":0.5,"On":true,"Big":18446744073709551615})");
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
