/*
 * Checks which of a key's four addresses a library hands out. A pack lists them in the order ww
 * dev, ww prod, cn dev, cn prod, and the two flags given at construction pick one: production or
 * not, then ww or not. The later cases run the same lookup on packs that ManagedUrlsFor builds
 * from four origins, so origins and packs have to keep the same order.
 */
#include "kits/base-kit/network/UrlLibrary.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::BaseKit::Network;

TEST(UrlLibrary, EachBuildReadsItsOwnVariant) {
  UrlPack pack{"ww-dev", "ww-prod", "cn-dev", "cn-prod"};
  struct Case {
    bool prod, ww;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, "ww-prod"}, {false, true, "ww-dev"}, {true, false, "cn-prod"}, {false, false, "cn-dev"}};
  for (auto& c : cases) {
    UrlLibrary library(std::map<std::string, UrlPack>{{"ping_url", pack}}, c.prod, c.ww);
    EXPECT_EQ(library.GetUrl("ping_url"), c.expected);
  }
}

TEST(UrlLibrary, UnknownKeysRaiseAndTheFirstPackOfAKeyStays) {
  UrlLibrary library(std::nullopt, true, true);
  try {
    (void)library.GetUrl("events_url");
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "Unknown ManagedUrl key - events_url");
  }
  library.AddManagedUrl("events_url", {"a", "b", "c", "d"});
  // A second pack for a known key is ignored without an error: with both flags true the lookup
  // still gives "b", the second entry of the first pack, and not "f".
  library.AddManagedUrl("events_url", {"e", "f", "g", "h"});
  EXPECT_EQ(library.GetUrl("events_url"), "b");
  // Keys are compared with their case, so a capital letter makes a key unknown.
  EXPECT_THROW((void)library.GetUrl("Events_url"), std::out_of_range);
}

TEST(UrlLibrary, ServiceAddressesSitAtTheirPathsUnderEachOrigin) {
  ServiceOrigins origins{"http://ww-dev.test/", "http://ww.test", "http://cn-dev.test", "http://cn.test//"};
  UrlLibrary library(ManagedUrlsFor(origins), true, false);
  const std::pair<const char*, const char*> china[] = {
      {"events_url", "http://cn.test/ev"},
      {"ping_url", "http://cn.test/ping"},
      {"remote_url", "http://cn.test/remote-config"},
      {"abtest_url", "http://cn.test/v1"},
      {"quv_files_url", "http://cn.test/"},
      {"content_url", "http://cn.test/content?g={0}&v={1}&cn={2}&t={3}&s={4}"},
  };
  for (auto& [key, url] : china) EXPECT_EQ(library.GetUrl(key), url) << key;
  EXPECT_EQ(UrlLibrary(ManagedUrlsFor(origins), false, true).GetUrl("ping_url"), "http://ww-dev.test/ping");
  auto single = ManagedUrlsFor(ServiceOrigins::Single("http://127.0.0.1:8080"));
  // Equal sizes mean the table above names every key, so a new address needs a row there.
  EXPECT_EQ(single.size(), std::size(china));
  EXPECT_EQ(single.at("events_url"), (UrlPack{"http://127.0.0.1:8080/ev", "http://127.0.0.1:8080/ev",
                                              "http://127.0.0.1:8080/ev", "http://127.0.0.1:8080/ev"}));

  // Without --services every address is at the local services' fixed origin, the China backends under /cn.
  UrlLibrary local(ManagedUrlsFor(ServiceOrigins::ForRun(std::nullopt)), true, false);
  EXPECT_EQ(local.GetUrl("quv_files_url"), "http://services.rondix.test/cn/");
  EXPECT_EQ(UrlLibrary(ManagedUrlsFor(ServiceOrigins::ForRun(std::nullopt)), true, true).GetUrl("quv_files_url"),
            "http://services.rondix.test/");
  UrlLibrary given(ManagedUrlsFor(ServiceOrigins::ForRun("http://127.0.0.1:9000/")), false, true);
  EXPECT_EQ(given.GetUrl("remote_url"), "http://127.0.0.1:9000/remote-config");
  // An origin given for the run still puts cn builds under /cn, unlike Single, which uses one
  // origin unchanged for all four variants.
  UrlLibrary givenChina(ManagedUrlsFor(ServiceOrigins::ForRun("http://127.0.0.1:9000/")), false, false);
  EXPECT_EQ(givenChina.GetUrl("events_url"), "http://127.0.0.1:9000/cn/ev");
}
