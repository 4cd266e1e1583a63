#pragma once
#include <string_view>

// Build-time setting of the news links: the hosts a news item's link may
// point at, separated by commas ("news.example.com,www.example.com"). Empty
// lets any host through (still only absolute "https://" addresses); a
// release build names its hosts through the CMake cache entry
// ZL_NEWS_LINK_HOSTS.

namespace online::settings {

#ifdef ZL_NEWS_LINK_HOSTS
inline constexpr std::string_view kNewsLinkHosts = ZL_NEWS_LINK_HOSTS;
#else
inline constexpr std::string_view kNewsLinkHosts = "";
#endif

}  // namespace online::settings
