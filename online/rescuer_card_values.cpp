#include "online/rescuer_card_values.h"

#include <algorithm>
#include <cmath>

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

std::string two_digits(double n) {
  const long long whole = static_cast<long long>(std::max(0.0, std::floor(n)));
  return (whole < 10 ? "0" : "") + std::to_string(whole);
}

}  // namespace

double rescuer_points(const CardValues& v) {
  double points = std::floor(v.coins / kCoinsPerPoint);
  for (const PointWeight& w : kPointWeights) points += v.*w.counter * w.weight;
  return std::max(0.0, points);
}

std::string playtime_text(double hours, double seconds_part) {
  return two_digits(hours) + ":" + two_digits(std::max(0.0, seconds_part) / 60);
}

std::string floor_record_text(double record) {
  if (!(record >= 1)) return frame::system_string_get("s_no_data");
  return frame::replace_all(frame::system_string_get("s_floor"), "%FLOOR%",
                            std::to_string(static_cast<long long>(record)));
}

int shown_avatar(int avatar) { return avatar >= 0 && avatar <= kAvatarLast ? avatar : 0; }

}  // namespace online
