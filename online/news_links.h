#pragma once
#include <string>
#include <string_view>
#include <vector>

// The web address of a news item is the server's text: it goes to the
// browser only when it is an absolute "https://" address with a plain host
// name (letters, digits, dots and hyphens, an optional port, no user part)
// and no spaces or control characters anywhere, and, when the game names
// the hosts it trusts, one of those hosts. Anything else (file:,
// javascript:, intent:, other schemes, relative addresses) stays unopened.

namespace online {

// The host of an absolute "https://" address that passes the checks above
// (lower case, without its port); "" for any other text.
std::string https_link_host(std::string_view link);

// Whether the link may be opened, given the trusted hosts (empty: any).
bool news_link_safe(std::string_view link, const std::vector<std::string>& allowed_hosts);

// The trusted hosts of the build (the news link setting, split on commas).
std::vector<std::string> news_link_hosts();

// Opens the link in the browser when it is safe; false when refused.
bool open_news_link(std::string_view link);

}  // namespace online
