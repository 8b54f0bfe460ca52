// What an "open_url" button may open and how its tracking query joins the link.
#include "kits/dynamic-screens-kit/views/LinkTracking.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

TEST(LinkTrackingTest, OnlyWebLinksOpen) {
  // The upper-case entry shows that neither the scheme nor the host has to be in lower case.
  for (const char* url : {"https://example.org/a", "http://example.org", "HTTPS://Example.org/x?y=1"})
    EXPECT_TRUE(IsWebLink(url)) << url;
  for (const char* url : {"file:///etc/passwd", "intent://scan/#Intent;end", "javascript:alert(1)", "https://",
                          "ftp://example.org", "", "example.org", "https://a b.org", "market://details?id=x"})
    EXPECT_FALSE(IsWebLink(url)) << url;
}

TEST(LinkTrackingTest, QueryIsEncodedAndJoinsAnExistingOne) {
  LinkTrackingValues v{"com.example.app", "id&x=1 2", "pc/7"};
  // The first value fills both af_c_id and c. In the second, & becomes %26, = becomes %3D and the
  // space becomes %20, not a plus sign.
  const std::string tail =
      "pid=cross_promo&af_adset=dynamic_view&af_adset_id=dynamic_view&af_c_id=com.example.app&c=com.example.app"
      "&af_sub1=id%26x%3D1%202&af_ad=pc%2F7";
  struct Case {
    const char* base;
    std::string expected;
  };
  // The joining character depends on the link: "?" without a query, "&" after ref=a, nothing after
  // a bare "?". A fragment moves behind the query.
  for (const Case& c : {Case{"https://s.example/p", "https://s.example/p?" + tail},
                        Case{"https://s.example/p?ref=a", "https://s.example/p?ref=a&" + tail},
                        Case{"https://s.example/p?", "https://s.example/p?" + tail},
                        Case{"https://s.example/p#top", "https://s.example/p?" + tail + "#top"}}) {
    EXPECT_EQ(EnrichUrl(c.base, v), c.expected) << c.base;
  }
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
