/*
 * Words the age of an inbox record by bringing its stored time to UTC and measuring it against the
 * current UTC time under the inbox's own rule.
 */
#include "online/notification_age.h"

#include "frame/keyed_map.h"
#include "online/age_bands.h"
#include "online/notification_records.h"
#include "platform/datetime.h"
#include "startup/state.h"

namespace online {

namespace {

// "Right now" while the age, to the nearest whole minute, is below 7.
constexpr AgeRule kInboxAge{7, true, AgeClock::Utc};

}  // namespace

std::string age_text(double stamp_utc, double now_utc) { return age_words(age_of(stamp_utc, now_utc, kInboxAge)); }

double notification_time_utc(int record) {
  const double stamp =
      frame::zl_map_find(startup::state().notification_map, notification_key(record, "_time"), plat::Value(0)).number();
  // Local news times are converted before any subtraction. Two hours ahead of UTC, fresh news
  // would otherwise seem stamped two hours in the future.
  return notification_kind(record) == kKindNews ? plat::datetime_local_to_utc(stamp) : stamp;
}

std::string notification_age_text(int record) {
  return age_text(notification_time_utc(record), plat::datetime_utc_now());
}

}  // namespace online
