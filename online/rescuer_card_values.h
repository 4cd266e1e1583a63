#pragma once
#include <string>

// What a rescuer card shows of one rescuer, and the texts made from it.

namespace online {

// The shown values of a card, at the values the card starts from before
// any data came.
struct CardValues {
  std::string name = "????";
  int avatar = -1;
  double likes = -1;
  double playtime_secs = -1, playtime_hours = -1;
  double rescues = 0, coins = 0;
  double zorldex_slots = 0, zorldex_stages = 0;
  double victories = 0, defeats = 0;
  int liked = 1;
  double floor_record = 0;
  // In the joined festival; -1 when none or not known.
  double festival_points = -1;
  int festival_team = -1;
};

// The rescuer points: 5 a rescue, 1 each 100 coins, 100 a Zorldex kind, 50
// a Zorldex stage, 7 a victory, -4 a defeat; never below 0. The coins are
// the rescuer's coins even when the coin cell shows festival points.
double rescuer_points(const CardValues& v);

// The play time as hours ":" minutes, each at least two digits; a value
// not known (below 0) counts 0.
std::string playtime_text(double hours, double seconds_part);

// The floor record cell: "s_floor" with the floor, or "s_no_data" below 1.
std::string floor_record_text(double record);

// The coin cell: its label ("s_coins", or "s_event_team_member_short" with
// the team's name in the joined festival `festival` of `festival_map` while
// the shown festival team is known), its value (the festival points while
// known, else the coins) and whether the festival points icon goes with it.
struct CoinCell {
  std::string label;
  double value = 0;
  bool festival_icon = false;
};
CoinCell coin_cell(const CardValues& v, int festival_map, int festival);

// The avatar frame a card draws: 0 for a value outside the ten avatars.
int shown_avatar(int avatar);

}  // namespace online
