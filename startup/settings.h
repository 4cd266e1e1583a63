#pragma once
#include <string_view>

// Build-time settings of the game. They are committed here on purpose and
// nowhere else: no save file, no runtime configuration carries them. The
// salts must never change between builds, or every save set written by an
// earlier build stops loading (and every stored floor with it).

namespace startup::settings {

// Put before the running value at every step of the save chain.
inline constexpr std::string_view kChainSalt = "zl-chain-7Qp2";
// Put after the profile text in the profile's chain step.
inline constexpr std::string_view kProfileSalt = "zorlets-profile-salt:amber-kestrel-vond-2026-0419";

// Put after the JSON text of a floor's objects file in its digest: 27
// characters, three of them outside ASCII (UTF-8, 30 bytes).
inline constexpr std::string_view kLayoutSalt = "zl-floor-layout-ñ·Ω-4417-kd";

// The server request key (38 characters), as the game keeps it: Base64.
inline constexpr std::string_view kServerRequestKeyBase64 =
    "em9ybGV0cy1leGFtcGxlLXJlcXVlc3Qta2V5LTAwMDAwMDAwMDE=";

// The game server's host; the online orders add their own path.
inline constexpr std::string_view kServerHost = "https://zorlets.example";
// The host of the maker's web pages; the terms of service live at "/tos".
inline constexpr std::string_view kTermsHost = "https://www.zorlets.example";

// The number of UTF-8 characters of a text: every byte but continuation bytes.
constexpr int utf8_characters(std::string_view text) {
  int n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

static_assert(kChainSalt.size() == 13);
static_assert(kProfileSalt.size() == 49);
static_assert(utf8_characters(kLayoutSalt) == 27);
// 38 bytes take 13 padded Base64 groups.
static_assert(kServerRequestKeyBase64.size() == 52);

}  // namespace startup::settings
