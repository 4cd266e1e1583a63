/*
 * Computes the points and texts of a card from its CardValues. The functions keep no state and
 * don't depend on each other's order; texts with words come from the system strings, with the
 * placeholder replaced by the number or team name.
 */
#include "online/rescuer_card_values.h"

#include <algorithm>
#include <cmath>

#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "online/notification_records.h"

namespace online {

namespace {

struct PointWeight {
  double CardValues::*counter;
  double weight;
};
constexpr PointWeight kPointWeights[] = {
    {&CardValues::rescues, 5},   {&CardValues::zorldex_slots, 100}, {&CardValues::zorldex_stages, 50},
    {&CardValues::victories, 7}, {&CardValues::defeats, -4},
};
constexpr double kCoinsPerPoint = 100;

// Drops the fraction and turns negatives into "00": 3.9 gives "03", while 123 keeps all its
// digits.
std::string two_digits(double n) {
  const long long whole = static_cast<long long>(std::max(0.0, std::floor(n)));
  return (whole < 10 ? "0" : "") + std::to_string(whole);
}

}  // namespace

// Coins are floored before the rest is added, so a part of 100 earns nothing. With 250 coins, 3
// rescues, 1 slot, 2 victories and 5 defeats: 2 + 15 + 100 + 14 - 20 = 111.
double rescuer_points(const CardValues& v) {
  double points = std::floor(v.coins / kCoinsPerPoint);
  for (const PointWeight& w : kPointWeights) points += v.*w.counter * w.weight;
  return std::max(0.0, points);
}

// The second argument is in seconds: 3 hours and 754 seconds give 12.56 minutes, shown as "03:12".
std::string playtime_text(double hours, double seconds_part) {
  return two_digits(hours) + ":" + two_digits(std::max(0.0, seconds_part) / 60);
}

std::string floor_record_text(double record) {
  // Written as a negated test so that NaN also ends here and never reaches the integer conversion.
  if (!(record >= 1)) return frame::system_string_get("s_no_data");
  return frame::replace_all(frame::system_string_get("s_floor"), "%FLOOR%",
                            std::to_string(static_cast<long long>(record)));
}

// Label and value are chosen by separate fields, so a known team with unknown points shows the
// team label over the coins. Festival 12 and team 0 look up "12_team0".
CoinCell coin_cell(const CardValues& v, int festival_map, int festival) {
  CoinCell c;
  if (v.festival_team >= 0) {
    const std::string team_key = std::to_string(festival) + "_team" + std::to_string(v.festival_team);
    c.label = frame::replace_all(frame::system_string_get("s_event_team_member_short"), "%TEAMNAME%",
                                 frame::zl_map_find(festival_map, team_key, "????").str());
  } else {
    c.label = frame::system_string_get("s_coins");
  }
  c.festival_icon = v.festival_points >= 0;
  c.value = c.festival_icon ? v.festival_points : v.coins;
  return c;
}

int shown_avatar(int avatar) { return avatar >= 0 && avatar <= kAvatarLast ? avatar : 0; }

}  // namespace online
