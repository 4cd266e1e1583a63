#include "online/festival_times.h"

#include <array>
#include <cmath>

#include "frame/ui_text.h"
#include "platform/datetime.h"

namespace online {

namespace {

constexpr double kMinutesPerHour = 60;
constexpr double kMinutesPerDay = 24 * 60;

// The age bands after "right now": below `below` minutes, the key and how
// many minutes one counted unit holds (0: no number shown).
struct AgeBand {
  double below;
  const char* key;
  double unit_minutes;
};
constexpr std::array<AgeBand, 5> kAgeBands{{
    {60, "s_minutes_ago", 1},
    {2 * kMinutesPerHour, "s_one_hour_ago", 0},
    {kMinutesPerDay, "s_hours_ago", kMinutesPerHour},
    {2 * kMinutesPerDay, "s_yesterday", 0},
    {7 * kMinutesPerDay, "s_days_ago", kMinutesPerDay},
}};

using frame::replace_all;
using frame::system_string_get;

}  // namespace

bool festival_open(double end_utc, double now_utc) { return now_utc < end_utc; }

TimeLeft festival_time_left(double end_utc, double now_utc) {
  TimeLeft t;
  if (!festival_open(end_utc, now_utc)) return t;
  t.open = true;
  const double minutes = plat::datetime_minute_span(now_utc, end_utc);
  if (minutes < kMinutesPerHour) {
    t.amount = static_cast<int>(std::ceil(minutes));
    t.unit = "tk_minutes";
  } else if (minutes < kMinutesPerDay) {
    t.amount = static_cast<int>(std::ceil(minutes / kMinutesPerHour));
    t.unit = "tk_hours";
  } else {
    t.amount = static_cast<int>(std::ceil(minutes / kMinutesPerDay));
    t.unit = "tk_days";
  }
  return t;
}

std::string festival_time_left_text(double end_utc, double now_utc) {
  const TimeLeft t = festival_time_left(end_utc, now_utc);
  if (!t.open) return system_string_get("s_closed_event");
  const std::string text = replace_all(system_string_get("s_endtime"), "%TIME%", std::to_string(t.amount));
  return replace_all(text, "%TIMEKIND%", system_string_get(t.unit));
}

Age festival_age(double seen_local, double now_local, double right_now_minutes) {
  // A stamp in the future (a clock set back) has a negative age, which
  // reads as the youngest.
  const double minutes = plat::datetime_minute_span(seen_local, now_local);
  if (minutes < right_now_minutes) return {"s_right_now", 0, 0};
  for (const AgeBand& band : kAgeBands) {
    if (minutes >= band.below) continue;
    const int amount = band.unit_minutes > 0 ? static_cast<int>(std::floor(minutes / band.unit_minutes)) : 0;
    return {band.key, amount, 0};
  }
  if (plat::datetime_year_span(seen_local, now_local) < 1)
    return {"s_monthday_style", plat::datetime_day(seen_local), plat::datetime_month(seen_local)};
  return {"", 0, 0};
}

std::string festival_age_text(double seen_local, double now_local, double right_now_minutes) {
  const Age age = festival_age(seen_local, now_local, right_now_minutes);
  const std::string key = age.key;
  if (key.empty()) return plat::datetime_date_text(seen_local);
  const std::string text = system_string_get(key);
  if (key == "s_monthday_style") {
    const std::string month = system_string_get("month_" + std::to_string(age.month) + "_short");
    return replace_all(replace_all(text, "%MONTH%", month), "%DAY%", std::to_string(age.amount));
  }
  return replace_all(text, "%TIME%", std::to_string(age.amount));
}

}  // namespace online
