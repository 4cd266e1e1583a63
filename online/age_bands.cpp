#include "online/age_bands.h"

#include <array>
#include <cmath>

#include "frame/ui_text.h"
#include "platform/datetime.h"
#include "platform/rounding.h"

namespace online {

namespace {

using frame::replace_all;
using frame::system_string_get;

constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

// The bands after "right now": below `below` seconds, the key and how many
// seconds one counted unit holds (0: no number shown).
struct AgeBand {
  double below;
  const char* key;
  double unit;
};
constexpr std::array<AgeBand, 5> kAgeBands{{
    {60 * kMinute, "s_minutes_ago", kMinute},
    {2 * kHour, "s_one_hour_ago", 0},
    {24 * kHour, "s_hours_ago", kHour},
    {2 * kDay, "s_yesterday", 0},
    {7 * kDay, "s_days_ago", kDay},
}};
constexpr double kMonthDayBelowYears = 1;

// The seconds from one reading to the other, to the millisecond (the
// readings count days, so a whole hour comes back a hair short of it).
double seconds_between(double from, double to) {
  constexpr double kMs = 1000;
  return std::round((plat::datetime_to_unix(to) - plat::datetime_to_unix(from)) * kMs) / kMs;
}

bool right_now(double seconds, const AgeRule& rule) {
  const double minutes = seconds / kMinute;
  return (rule.nearest_whole ? plat::round_half_even(minutes) : minutes) < rule.right_now_below;
}

double local_reading(double stamp, AgeClock clock) {
  return clock == AgeClock::Utc ? plat::datetime_utc_to_local(stamp) : stamp;
}

}  // namespace

Age age_of(double stamp, double now, const AgeRule& rule) {
  const double seconds = seconds_between(stamp, now);
  const double stamp_local = local_reading(stamp, rule.clock);
  if (right_now(seconds, rule)) return {"s_right_now", 0, 0, stamp_local};
  for (const AgeBand& band : kAgeBands) {
    if (seconds >= band.below) continue;
    const int amount = band.unit > 0 ? static_cast<int>(std::floor(seconds / band.unit)) : 0;
    return {band.key, amount, 0, stamp_local};
  }
  if (plat::datetime_year_span(stamp_local, local_reading(now, rule.clock)) < kMonthDayBelowYears)
    return {"s_monthday_style", plat::datetime_day(stamp_local), plat::datetime_month(stamp_local), stamp_local};
  return {"", 0, 0, stamp_local};
}

std::string age_words(const Age& age) {
  const std::string key = age.key;
  if (key.empty()) return plat::datetime_date_text(age.stamp_local);
  const std::string text = system_string_get(key);
  if (key == "s_monthday_style") {
    const std::string month = system_string_get("month_" + std::to_string(age.month) + "_short");
    return replace_all(replace_all(text, "%MONTH%", month), "%DAY%", std::to_string(age.amount));
  }
  return replace_all(text, "%TIME%", std::to_string(age.amount));
}

}  // namespace online
