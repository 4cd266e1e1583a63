#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"

// The rescuers a new floor places: how many, whether other players are asked
// for from the server, and what the server's answer holds.

namespace dungeon {

// Longest rescuer name kept from a server answer, in characters.
inline constexpr int kRescuerNameCharacters = 12;
// Rescuer avatars are 0 to 9.
inline constexpr int kRescuerAvatars = 10;
// The name of a rescuer the answer leaves unnamed.
inline constexpr const char* kUnnamedRescuer = "?????";

// How many rescuers a floor gets and whether the server is asked for some
// of them (then for amount_asked; the rest are NPC rescuers).
struct RescuerPlan {
  int count = 0;
  bool ask_server = false;
  int amount_asked = 0;
};

// The plan for a floor of W x H screens. The tutorial floor has none; with
// the server reachable (a network and a server id) the count is
// min(10 + npcs, ceil(0.69 W H) - 1 + r), r = nearest(u(3)), and the server
// is asked for count - 1; offline it is min(npcs, ceil(0.5 W H) + r'),
// r' = nearest(u(2)).
RescuerPlan plan_rescuers(int screens_w, int screens_h, bool tutorial, bool server_reachable, int npcs,
                          plat::Random& rng);

// Whether a rescuer request can be sent: a network and a server id of 1 or
// more.
bool server_reachable_for_rescuers(bool network, double server_id);

// One other player's rescuer from the answer.
struct OnlineRescuer {
  std::string name = kUnnamedRescuer;
  int avatar = 0;
  int id = -1;
  bool operator==(const OnlineRescuer&) const = default;
};

// The rescuers of the server's answer, by answer index.
struct RescuerCache {
  std::vector<OnlineRescuer> rescuers;
};

// Reads the body of a "get+dungeon+rescuers" answer: Base64 of a JSON map
// with "gid" "ZLPGM" and "status" "OK". Anything else gives no rescuers.
// The server's data is held to what the floor can show: at most
// amount_asked rescuers, avatars 0 to 9, names of at most 12 characters in
// valid UTF-8.
RescuerCache parse_rescuer_answer(std::string_view body, int amount_asked);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

}  // namespace dungeon
