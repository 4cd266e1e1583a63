/*
 * Decides whether a news item's address may go to the browser and opens it if so. open_news_link
 * takes the host list from the build setting, https_link_host reduces the address to a bare host,
 * and that host is compared with the list.
 */
#include "online/news_links.h"

#include <algorithm>
#include <cctype>

#include "online/news_link_settings.h"
#include "platform/device.h"
#include "platform/log.h"

namespace online {

namespace {

constexpr std::string_view kScheme = "https://";

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

// Spaces, control characters and DEL anywhere refuse the whole address.
bool has_blank_or_control(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

bool host_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-'; }

// Empty text is not a number here, so "host:" with nothing after the colon is refused.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "host" or "host:port"; the host is returned, "" when the part is not plain.
std::string plain_host(std::string_view authority) {
  // Splitting at the first colon also turns away user parts: "user:pw@host" fails the digit test
  // after the colon, and "user@host" fails because '@' is no host character.
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (colon != std::string_view::npos && !all_digits(authority.substr(colon + 1))) return "";
  if (host.empty() || host.front() == '.' || host.front() == '-' || !std::all_of(host.begin(), host.end(), host_char))
    return "";
  return lowered(host);
}

}  // namespace

std::string https_link_host(std::string_view link) {
  if (link.size() <= kScheme.size() || has_blank_or_control(link)) return "";
  if (lowered(link.substr(0, kScheme.size())) != kScheme) return "";
  const std::string_view rest = link.substr(kScheme.size());
  return plain_host(rest.substr(0, rest.find_first_of("/?#")));
}

bool news_link_safe(std::string_view link, const std::vector<std::string>& allowed_hosts) {
  const std::string host = https_link_host(link);
  if (host.empty()) return false;
  if (allowed_hosts.empty()) return true;
  return std::any_of(allowed_hosts.begin(), allowed_hosts.end(),
                     [&](const std::string& allowed) { return lowered(allowed) == host; });
}

// Empty pieces are dropped, so "a.com,,b.com" gives two hosts. Pieces are not trimmed, so the
// setting must have no spaces around its commas.
std::vector<std::string> news_link_hosts() {
  std::vector<std::string> hosts;
  std::string_view rest = settings::kNewsLinkHosts;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view one = rest.substr(0, comma);
    if (!one.empty()) hosts.emplace_back(one);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return hosts;
}

bool open_news_link(std::string_view link) {
  if (!news_link_safe(link, news_link_hosts())) {
    plat::log_line("inbox: a news link that is not a trusted https address was not opened");
    return false;
  }
  return plat::open_url(std::string(link));
}

}  // namespace online
