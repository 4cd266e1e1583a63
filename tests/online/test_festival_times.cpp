/*
 * Checks how time left is rounded, how an age picks its wording and how both appear in a
 * festival's row. The calculations are tested against one fixed moment, so their results do not
 * depend on the day they run. The row test uses the real clock and changes the process's time
 * zone, which it puts back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/state.h"
#include "online/festival_rows.h"
#include "online/festival_times.h"
#include "platform/datetime.h"
#include "tests/online/festival_fixture.h"

namespace {

using namespace festtest;

// 2026-01-05 10:00:00 as a date-time.
const double kNow = plat::datetime_create(2026, 1, 5, 10, 0, 0);

// A negative value gives a moment before the fixed one; the fraction of a minute carries the
// seconds.
double seconds_later(double seconds) { return plat::datetime_inc_minute(kNow, seconds / 60); }

TEST(FestivalTimeLeft, RoundsUpToTheUnitThatFits) {
  struct Case {
    double seconds_left;
    bool open;
    int amount;
    std::string unit;
  };
  // The unit is chosen before rounding up: 59 minutes 10 seconds is under an hour and gives 60
  // minutes, while 61 minutes gives 2 hours. Exactly 24 hours is already 1 day, and at 0 seconds
  // the festival is closed.
  const Case cases[] = {
      {61 * 60, true, 2, "tk_hours"},
      {59 * 60 + 10, true, 60, "tk_minutes"},
      {25 * 3600, true, 2, "tk_days"},
      {24 * 3600, true, 1, "tk_days"},
      {30, true, 1, "tk_minutes"},
      {0, false, 0, ""},
      {-1, false, 0, ""},
  };
  for (const Case& c : cases) {
    const online::TimeLeft t = online::festival_time_left(seconds_later(c.seconds_left), kNow);
    EXPECT_EQ(t.open, c.open) << c.seconds_left;
    EXPECT_EQ(t.amount, c.amount) << c.seconds_left;
    EXPECT_EQ(std::string(t.unit), c.unit) << c.seconds_left;
  }
}

TEST(FestivalAge, TakesTheFirstBandThatHolds) {
  struct Case {
    double seconds_ago;
    // The limit in minutes under which an age reads as right now; it differs between callers.
    double right_now;
    std::string key;
    int amount;
  };
  // Limits are exclusive: 90 seconds is 1.5 minutes, which is under 6.5 but not under 1.5. Amounts
  // are cut down, not rounded, so 6.6 minutes gives 6 and 5 hours 59 minutes gives 5. Wordings
  // without a number leave the amount at 0.
  const Case cases[] = {
      {90, 6.5, "s_right_now", 0},       // the description says "right now" for longer
      {90, 1.5, "s_minutes_ago", 1},     // a list row does not
      {7 * 60, 6.5, "s_minutes_ago", 7},
      {6.5 * 60, 6.5, "s_minutes_ago", 6},  // "under 6.5 minutes", not rounded first
      {6.6 * 60, 1.5, "s_minutes_ago", 6},
      {90 * 60, 1.5, "s_one_hour_ago", 0},
      {5 * 3600 + 59 * 60, 1.5, "s_hours_ago", 5},
      {30 * 3600, 1.5, "s_yesterday", 0},
      {3 * 86400 + 100, 1.5, "s_days_ago", 3},
      {-3600, 1.5, "s_right_now", 0},    // a stamp in the future is the youngest age
  };
  for (const Case& c : cases) {
    const online::Age age = online::festival_age(seconds_later(-c.seconds_ago), kNow, c.right_now);
    EXPECT_EQ(std::string(age.key), c.key) << c.seconds_ago;
    EXPECT_EQ(age.amount, c.amount) << c.seconds_ago;
  }
}

TEST(FestivalAge, OlderStampsShowTheMonthAndDayThenTheDate) {
  // Thirty days before 5 January is 6 December; in this band the amount holds the day of the
  // month.
  const online::Age month = online::festival_age(plat::datetime_inc_day(kNow, -30), kNow, 1.5);
  EXPECT_EQ(std::string(month.key), "s_monthday_style");
  EXPECT_EQ(month.month, 12);
  EXPECT_EQ(month.amount, 6);
  const online::Age old = online::festival_age(plat::datetime_inc_day(kNow, -400), kNow, 1.5);
  // An empty key means that no wording applies, and the text function then writes the date itself.
  EXPECT_EQ(std::string(old.key), "");
  EXPECT_EQ(online::festival_age_text(plat::datetime_inc_day(kNow, -400), kNow, 1.5), "2024-12-01");
}

// The list shows a festival's time left while it runs and its age after
// its end; a festival that ended one second ago is closed in every time
// zone, as its end and the clock are both UTC.
TEST_F(FestivalRoom, RowsShowTheTimeLeftWhileOpenAndTheAgeAfterTheEnd) {
  const char* saved_tz = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer's null
  // state is still needed later to tell an unset variable from an empty one.
  const std::string saved = saved_tz ? saved_tz : "";
  // In this notation the sign is reversed: EST5 is five hours behind UTC and JST-9 nine hours
  // ahead.
  for (const char* tz : {"UTC0", "EST5", "JST-9"}) {
    setenv("TZ", tz, 1);
    tzset();
    register_festival(10, 61, 120);
    // The end is a sixtieth of a minute ago, one second. The age shown below comes from the
    // 120-minute stamp, since an end this recent could not read as 2 hours ago.
    register_festival(11, -1.0 / 60, 120);
    frame::state().current_dateevent = 10;
    const online::FestivalRowLook open = online::festival_row_look(10, utc_now(), plat::datetime_local_now());
    EXPECT_EQ(open.sub_text, "Ends in 2 hours") << tz;
    EXPECT_EQ(open.right_text, "Joined") << tz;
    EXPECT_EQ(open.right_color, frame::state().palette.color_info_green);
    EXPECT_TRUE(open.badge);
    const online::FestivalRowLook closed = online::festival_row_look(11, utc_now(), plat::datetime_local_now());
    EXPECT_EQ(closed.sub_text, "Ended") << tz;
    EXPECT_EQ(closed.right_text, "2 hours ago") << tz;
  }
  // Later tests share the process, so the zone is put back, or removed if it was unset. The loop
  // uses non-fatal checks, so this is reached even when one fails.
  if (saved_tz) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
