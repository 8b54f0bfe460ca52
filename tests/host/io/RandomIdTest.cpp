/*
 * Draws a thousand ids and checks that each is lower-case with the version digit 4 and a variant
 * digit of 8 to b, and that none repeats.
 */
#include "host/io/RandomId.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

TEST(RandomId, UuidsAreVersionFourAndDoNotRepeat) {
  const std::regex uuid4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    auto id = host::io::RandomUuid();
    ASSERT_TRUE(std::regex_match(id, uuid4)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}
