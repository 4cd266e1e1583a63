#include "online/notification_age.h"

#include <cmath>

#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "online/notification_records.h"
#include "platform/datetime.h"
#include "platform/rounding.h"
#include "startup/state.h"

namespace online {

namespace {

using frame::replace_all;
using frame::system_string_get;

constexpr double kRightNowMinutes = 7;
constexpr double kMinutesShown = 60;
constexpr double kOneHourBelow = 2;
constexpr double kHoursShown = 24;
constexpr double kYesterdayBelow = 2;
constexpr double kDaysShown = 7;
constexpr double kMonthDayBelowYears = 1;

std::string with_time(const char* key, double whole) {
  return replace_all(system_string_get(key), "%TIME%", std::to_string(static_cast<long long>(whole)));
}

std::string month_day(double stamp_local) {
  const std::string month = system_string_get("month_" + std::to_string(plat::datetime_month(stamp_local)) + "_short");
  return replace_all(replace_all(system_string_get("s_monthday_style"), "%MONTH%", month), "%DAY%",
                     std::to_string(plat::datetime_day(stamp_local)));
}

// The seconds from one UTC reading to the other, to the millisecond (the
// readings count days, so a whole hour comes back a hair short of it).
double seconds_between(double from_utc, double to_utc) {
  constexpr double kMs = 1000;
  return std::round((plat::datetime_to_unix(to_utc) - plat::datetime_to_unix(from_utc)) * kMs) / kMs;
}

}  // namespace

std::string age_text(double stamp_utc, double now_utc) {
  constexpr double kMinute = 60, kHour = 3600, kDay = 86400;
  const double seconds = seconds_between(stamp_utc, now_utc);
  const double minutes = seconds / kMinute;
  if (plat::round_half_even(minutes) < kRightNowMinutes) return system_string_get("s_right_now");
  if (std::floor(minutes) < kMinutesShown) return with_time("s_minutes_ago", std::floor(minutes));
  const double hours = std::floor(seconds / kHour);
  if (hours < kOneHourBelow) return system_string_get("s_one_hour_ago");
  if (hours < kHoursShown) return with_time("s_hours_ago", hours);
  const double days = std::floor(seconds / kDay);
  if (days < kYesterdayBelow) return system_string_get("s_yesterday");
  if (days < kDaysShown) return with_time("s_days_ago", days);
  const double stamp_local = plat::datetime_utc_to_local(stamp_utc);
  const double now_local = plat::datetime_utc_to_local(now_utc);
  if (std::floor(plat::datetime_year_span(stamp_local, now_local)) < kMonthDayBelowYears) return month_day(stamp_local);
  return plat::datetime_date_text(stamp_local);
}

double notification_time_utc(int record) {
  const double stamp =
      frame::zl_map_find(startup::state().notification_map, notification_key(record, "_time"), plat::Value(0)).number();
  return notification_kind(record) == kKindNews ? plat::datetime_local_to_utc(stamp) : stamp;
}

std::string notification_age_text(int record) {
  return age_text(notification_time_utc(record), plat::datetime_utc_now());
}

}  // namespace online
