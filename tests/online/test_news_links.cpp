/*
 * Checks two functions on link texts: news_link_safe decides whether a link may be opened, and
 * https_link_host picks out the host. The table gives each link two expected answers, one for an
 * empty host list and one for a list of two names. Links of a wrong form are refused under both,
 * so the list only narrows what the form already allows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/news_links.h"

namespace {

// Which news links reach the browser, with no trusted hosts named (any
// https host) and with two named.
TEST(NewsLinks, OnlyAbsoluteHttpsAddressesOfATrustedHostAreOpened) {
  // Written in lower case, while the links also spell these hosts in capitals and must still
  // match.
  const std::vector<std::string> hosts = {"news.example.com", "www.example.org"};
  // The columns differ where the form is right but the host is not listed.
  // news.example.com.evil.net begins with a listed name and still gives true, then false: the
  // whole host is compared, not its beginning.
  const struct {
    const char* link;
    bool any_host;
    bool named_hosts;
  } cases[] = {
      {"https://news.example.com/2026/festival", true, true},
      {"https://NEWS.Example.com/a?b=c#d", true, true},
      {"HTTPS://www.example.org", true, true},
      {"https://news.example.com:8443/x", true, true},
      {"https://other.example.net/page", true, false},
      {"https://news.example.com.evil.net/", true, false},
      {"https://news.example.com@evil.net/", false, false},
      {"https://news.example.com:80x/", false, false},
      {"https://", false, false},
      {"https:///path", false, false},
      {"https://[::1]/", false, false},
      {"https://.example.com/", false, false},
      {"https://news.example.com/a b", false, false},
      {"https://news.example.com/\ta", false, false},
      {"https://news.example.com/\x7f", false, false},
      {" https://news.example.com/", false, false},
      {"https://news.example.com\\@evil.net/", false, false},
      {"http://news.example.com/", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"intent://scan/#Intent;scheme=zxing;end", false, false},
      {"zorlets://gift/12", false, false},
      {"//news.example.com/page", false, false},
      {"/relative/page", false, false},
      {"news.example.com", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    // An empty list means no limit on the host, not that every host is refused.
    EXPECT_EQ(online::news_link_safe(c.link, {}), c.any_host) << c.link;
    EXPECT_EQ(online::news_link_safe(c.link, hosts), c.named_hosts) << c.link;
  }
}

TEST(NewsLinks, TheHostIsReadLowerCaseWithoutItsPort) {
  EXPECT_EQ(online::https_link_host("https://News.Example.COM:8443/x"), "news.example.com");
  // A question mark ends the host just as a slash does, so no path is needed.
  EXPECT_EQ(online::https_link_host("https://a-b.c?x"), "a-b.c");
  EXPECT_EQ(online::https_link_host("ftp://a.b"), "");
}

}  // namespace
