/*
 * Sizes a floor's rescue party and turns the server's answer into rescuer entries. plan_rescuers
 * works from the screen count, the NPC count and random draws, and also fixes how many entries to
 * ask for. parse_rescuer_answer undoes the Base64, decodes the JSON and checks the envelope before
 * it reads an entry. Past the envelope, a missing or wrongly typed field falls back to a default
 * instead of rejecting the answer. Nothing is kept between calls.
 */
#include "dungeon/rescuer_request.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "platform/rounding.h"
#include "startup/save_bounds.h"

namespace dungeon {

namespace {

// At most this many rescuers beyond the NPCs stand on an online floor.
constexpr int kOnlineExtraRescuers = 10;
constexpr double kOnlineShare = 0.69;
constexpr double kOnlineSpread = 3;
constexpr double kOfflineShare = 0.5;
constexpr double kOfflineSpread = 2;

constexpr const char* kEnvelopeGame = "ZLPGM";
constexpr const char* kStatusOk = "OK";
constexpr const char* kReplacement = "\xEF\xBF\xBD";

int nearest_draw(double span, plat::Random& rng) { return static_cast<int>(plat::round_half_even(rng.real(span))); }

// Rounds up, so a part of a rescuer counts as one: 4 screens at 0.69 are 2.76 and give 3.
int screens_share(int screens, double share) { return static_cast<int>(std::ceil(share * screens)); }

// The valid range of the byte after a lead byte, and the sequence length;
// length 0 for a byte that cannot start a character.
struct Lead {
  int length = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
};

Lead lead_of(unsigned char b) {
  if (b < 0x80) return {1};
  if (b >= 0xC2 && b <= 0xDF) return {2};
  // A second byte below 0xA0 would spell a character that fits in two bytes, which UTF-8 forbids.
  // The raised lower limit after 0xF0 does the same for characters that fit in three.
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {3};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  // Left over are 0x80 to 0xC1 and 0xF5 upward: continuation bytes, leads that could only begin
  // overlong forms, and leads beyond the Unicode range.
  return {};
}

// The bytes of the valid character starting at i; 0 when none starts there
// (and then *skip is how many bytes the broken sequence spans).
size_t valid_character_at(std::string_view s, size_t i, size_t* skip) {
  const Lead lead = lead_of(static_cast<unsigned char>(s[i]));
  *skip = 1;
  if (lead.length == 0) return 0;
  // skip grows with each byte that fits, so a broken sequence is replaced as one unit. In E2 82 41
  // the 82 fits and the 41 does not: skip is 2, and 41 is then read as a character of its own.
  for (int k = 1; k < lead.length; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char b = static_cast<unsigned char>(s[i + k]);
    const unsigned char lo = k == 1 ? lead.lo : 0x80;
    const unsigned char hi = k == 1 ? lead.hi : 0xBF;
    if (b < lo || b > hi) return 0;
    *skip = static_cast<size_t>(k) + 1;
  }
  return static_cast<size_t>(lead.length);
}

bool is_text(const plat::KeyedMap& m, const std::string& key, const char* want) {
  const plat::Value* v = m.find(key);
  return v && v->is_string() && m.child_map(key) < 0 && m.child_list(key) < 0 && v->str() == want;
}

// A plain number under the key (not a text, not a nested map or list).
std::optional<double> number_at(const plat::KeyedMap& m, const std::string& key) {
  const plat::Value* v = m.find(key);
  if (!v || !v->is_real() || m.child_map(key) >= 0 || m.child_list(key) >= 0) return std::nullopt;
  return v->real();
}

// The clamp works on the double before the cast, so a number too large for an int ends at hi
// instead of overflowing the conversion. Avatar 37 becomes 9 and avatar -2 becomes 0.
int clamped_int(const plat::KeyedMap& m, const std::string& key, int fallback, double lo, double hi) {
  const std::optional<double> v = number_at(m, key);
  if (!v) return fallback;
  return static_cast<int>(std::clamp(plat::round_half_even(*v), lo, hi));
}

std::string name_at(const plat::KeyedMap& m, const std::string& key) {
  const plat::Value* v = m.find(key);
  if (!v || !v->is_string() || m.child_map(key) >= 0 || m.child_list(key) >= 0) return kUnnamedRescuer;
  // Broken bytes are replaced before the cut, so the length limit is applied to well-formed text.
  return startup::cut_to_characters(valid_utf8(v->str()), kRescuerNameCharacters);
}

OnlineRescuer rescuer_at(const plat::KeyedMap& m, int i) {
  const std::string n = std::to_string(i);
  OnlineRescuer r;
  r.name = name_at(m, "rescuer_name_" + n);
  r.avatar = clamped_int(m, "rescuer_avatar_" + n, 0, 0, kRescuerAvatars - 1);
  r.id = clamped_int(m, "rescuer_id_" + n, -1, -1, std::numeric_limits<int>::max());
  return r;
}

RescuerCache read_answer_map(const plat::KeyedMap& m, int amount_asked) {
  RescuerCache out;
  if (!is_text(m, "gid", kEnvelopeGame) || !is_text(m, "status", kStatusOk)) return out;
  // The answer's own count cannot exceed what was asked: 50 claimed against 4 asked gives 4. A
  // one-screen floor with r = 0 plans a count of 0 and asks for -1; the inner max turns that into
  // 0, because std::clamp needs its upper bound not below its lower.
  const int n = clamped_int(m, "n_rescuers", 0, 0, std::max(0, amount_asked));
  for (int i = 0; i < n; ++i) out.rescuers.push_back(rescuer_at(m, i));
  return out;
}

}  // namespace

// On 3 x 3 screens with 2 NPCs and r = 1, the online count is min(12, 7 - 1 + 1) = 7 and 6 are
// asked for. Offline, the share alone is 5, so the 2 NPCs set the count.
RescuerPlan plan_rescuers(int screens_w, int screens_h, bool tutorial, bool server_reachable, int npcs,
                          plat::Random& rng) {
  RescuerPlan plan;
  if (tutorial) return plan;
  const int screens = screens_w * screens_h;
  // Drawn before the branch although only the online count uses it, so an offline plan takes two
  // draws from rng. Moving it would shift the random numbers that follow.
  const int r = nearest_draw(kOnlineSpread, rng);
  if (server_reachable) {
    plan.count = std::min(kOnlineExtraRescuers + npcs, screens_share(screens, kOnlineShare) - 1 + r);
    plan.ask_server = true;
    plan.amount_asked = plan.count - 1;
    return plan;
  }
  plan.count = std::min(npcs, screens_share(screens, kOfflineShare) + nearest_draw(kOfflineSpread, rng));
  return plan;
}

bool server_reachable_for_rescuers(bool network, double server_id) { return network && server_id >= 1; }

RescuerCache parse_rescuer_answer(std::string_view body, int amount_asked) {
  const std::optional<std::string> json = plat::base64_decode(body);
  if (!json) return {};
  const int map = plat::json_decode_map(*json);
  const plat::KeyedMap* m = plat::map_get(map);
  RescuerCache out = m ? read_answer_map(*m, amount_asked) : RescuerCache{};
  // The entries own their names by now, so nothing in out refers to the map being released.
  plat::map_destroy(map);
  return out;
}

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // skip is at least 1, so the loop moves on even over a byte that starts nothing.
    size_t skip = 1;
    const size_t length = valid_character_at(text, i, &skip);
    if (length == 0) {
      out += kReplacement;
      i += skip;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace dungeon
