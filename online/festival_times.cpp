/*
 * Words a festival's remaining time and the age of its first-seen stamp. The remaining time is
 * worked out as a number and a unit key first, and the text function then fills the UI string from
 * them; ages are handed to the shared age bands with the local clock chosen.
 */
#include "online/festival_times.h"

#include <cmath>

#include "frame/ui_text.h"
#include "platform/datetime.h"

namespace online {

namespace {

constexpr double kMinutesPerHour = 60;
constexpr double kMinutesPerDay = 24 * 60;

using frame::replace_all;
using frame::system_string_get;

}  // namespace

// At the exact end moment the festival is already closed.
bool festival_open(double end_utc, double now_utc) { return now_utc < end_utc; }

TimeLeft festival_time_left(double end_utc, double now_utc) {
  TimeLeft t;
  if (!festival_open(end_utc, now_utc)) return t;
  t.open = true;
  // The unit is chosen from the unrounded minutes and the amount is rounded up afterwards. So 59.5
  // minutes reads as 60 minutes, 61 as 2 hours, 1439 as 24 hours and 1500 as 2 days.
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
  // Has to return here, since a closed result carries no unit key to look up.
  if (!t.open) return system_string_get("s_closed_event");
  const std::string text = replace_all(system_string_get("s_endtime"), "%TIME%", std::to_string(t.amount));
  return replace_all(text, "%TIMEKIND%", system_string_get(t.unit));
}

Age festival_age(double seen_local, double now_local, double right_now_minutes) {
  return age_of(seen_local, now_local, {right_now_minutes, false, AgeClock::Local});
}

std::string festival_age_text(double seen_local, double now_local, double right_now_minutes) {
  return age_words(festival_age(seen_local, now_local, right_now_minutes));
}

}  // namespace online
