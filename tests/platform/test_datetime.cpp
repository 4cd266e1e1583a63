/*
 * Checks date-times held as one double, the days since 1899-12-30 with the time of day as the
 * fraction, against calendar fields, Unix seconds, spans, zones and clocks. Expected values are
 * written as calendar stamps, since a double built from fractions of a day can only be compared
 * within a tolerance. The zone, the date mode and the clock are process-wide, so the tests that
 * change them run on a fixture that resets them afterwards. In the zone tests the zone is set
 * first, then the clock or the input value, and only then are conversions read. The last tests
 * need no fixture: they cover UTC text and zone names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/datetime.h"

namespace {

using namespace plat;

// 2026-01-05 15:00:00 UTC and 2026-07-05 15:00:00 UTC.
constexpr double kWinterUnix = 1767625200;
constexpr double kSummerUnix = 1783263600;
// 1899-12-30 to 2026-01-05 10:00.
constexpr double kKnownDt = 46027.0 + 10.0 / 24.0;
// Half a millisecond, in days.
constexpr double kMsTolerance = 0.5 / 86400000.0;

// Undoes the process-wide changes of a test, so that no zone, mode or simulated clock reaches the
// next one, whatever the order they run in.
class DateTime : public ::testing::Test {
 protected:
  // Copies the text instead of keeping the pointer, because a later setenv may invalidate what
  // getenv returned.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
  }
  void TearDown() override {
    if (saved_tz_) setenv("TZ", saved_tz_->c_str(), 1);
    else unsetenv("TZ");
    // The C library may keep the zone it loaded last; without this call local time could still
    // follow the zone of the test that just ended.
    tzset();
    datetime_set_mode(DateMode::Utc);
    clock_set_real();
  }
  // Changing TZ alone is not enough: tzset makes the C library read the new value before the next
  // conversion.
  static void use_zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  // Empty when TZ was unset, which is not the same as TZ set to an empty text; the teardown must
  // tell the two apart.
  std::optional<std::string> saved_tz_;
};

struct Stamp {
  int y, mo, d, h, mi;
};

// Compares down to the minute and leaves seconds out. The checks are not fatal, so one wrong date
// reports each field that differs. Failures point at these lines, not at the caller, which is why
// looping callers add a trace.
void expect_stamp(double dt, Stamp want) {
  EXPECT_EQ(datetime_year(dt), want.y);
  EXPECT_EQ(datetime_month(dt), want.mo);
  EXPECT_EQ(datetime_day(dt), want.d);
  EXPECT_EQ(datetime_hour(dt), want.h);
  EXPECT_EQ(datetime_minute(dt), want.mi);
}

TEST_F(DateTime, KnownDateCountsDaysFrom1899) {
  double dt = datetime_create(2026, 1, 5, 10, 0, 0);
  EXPECT_NEAR(dt, kKnownDt, 1e-9);
  EXPECT_NEAR(datetime_from_unix(kWinterUnix), datetime_create(2026, 1, 5, 15, 0, 0), 1e-9);
  // Whole days have an exact double, so equality is fair here: 1970-01-01 is day 25569. The winter
  // moment adds 1767625200 / 86400 = 20458.625 days, giving 46027.625, which is 15:00 on day
  // 46027.
  EXPECT_EQ(datetime_from_unix(0), 25569.0);
  EXPECT_NEAR(datetime_to_unix(datetime_from_unix(kWinterUnix)), kWinterUnix, 1e-4);
  expect_stamp(dt, {2026, 1, 5, 10, 0});
  EXPECT_EQ(datetime_second(dt), 0);
  EXPECT_EQ(datetime_date_text(dt), "2026-01-05");
  EXPECT_EQ(datetime_time_text(dt), "10:00");
}

TEST_F(DateTime, EveryWholeMinuteOfADayReadsBackExactly) {
  // Binary fractions of a day must never turn 10:00 into 09:59.
  for (int minute = 0; minute < 24 * 60; ++minute) {
    double dt = datetime_create(2026, 1, 5, minute / 60, minute % 60, 0);
    // Joins hour and minute into one number, so 10:00 must give 600; a fraction cut just below its
    // minute would give 599. The assertion stops at the first bad minute instead of reporting
    // hundreds.
    ASSERT_EQ(datetime_hour(dt) * 60 + datetime_minute(dt), minute);
    ASSERT_EQ(datetime_second(dt), 0);
    ASSERT_EQ(datetime_day(dt), 5);
  }
}

// The second is cut, not rounded: 59.75 reads as 59, as rounding to 60 would have to carry into
// the next minute. The 0.75 difference in Unix seconds shows that the value itself still holds the
// fraction.
TEST_F(DateTime, SecondsKeepFractionsButReadWhole) {
  double dt = datetime_create(2026, 1, 5, 10, 0, 59.75);
  EXPECT_EQ(datetime_second(dt), 59);
  EXPECT_EQ(datetime_minute(dt), 0);
  EXPECT_NEAR(datetime_to_unix(dt) - datetime_to_unix(datetime_create(2026, 1, 5, 10, 0, 59)), 0.75, 1e-3);
}

// Sunday is 0 and Saturday 6. The time 23:59:59 catches a day that rounds up to the next one, and
// 1899-12-29 lies before day zero, where the value is negative and cutting toward zero would pick
// the wrong day.
TEST_F(DateTime, WeekdaysOfKnownDates) {
  struct Case {
    int y, mo, d, weekday;
  };
  const Case cases[] = {{2026, 1, 5, 1},   {1899, 12, 30, 6}, {1970, 1, 1, 4},
                        {2000, 2, 29, 2},  {2024, 12, 25, 3}, {1899, 12, 29, 5},
                        {2026, 3, 8, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(datetime_weekday(datetime_create(c.y, c.mo, c.d, 23, 59, 59)), c.weekday)
        << c.y << "-" << c.mo << "-" << c.d;
}

// Counts from 1, so 1 January is day 1. 1 March is 31 + 29 + 1 = 61 in 2024 but 60 in 1900, a
// century year without a leap day.
TEST_F(DateTime, DayOfYear) {
  struct Case {
    int y, mo, d, doy;
  };
  const Case cases[] = {{2026, 1, 1, 1}, {2024, 12, 31, 366}, {2025, 12, 31, 365},
                        {2024, 3, 1, 61}, {2025, 3, 1, 60},   {1900, 3, 1, 60}};
  for (const auto& c : cases)
    EXPECT_EQ(datetime_day_of_year(datetime_create(c.y, c.mo, c.d, 12, 0, 0)), c.doy) << c.y << "-" << c.mo;
}

TEST_F(DateTime, AddingCrossesMonthAndYearEnds) {
  struct Case {
    double dt;
    Stamp want;
  };
  const Case cases[] = {
      {datetime_inc_day(datetime_create(2025, 12, 31, 8, 0, 0), 1), {2026, 1, 1, 8, 0}},
      {datetime_inc_day(datetime_create(2024, 2, 28, 0, 0, 0), 1), {2024, 2, 29, 0, 0}},
      {datetime_inc_day(datetime_create(2023, 2, 28, 0, 0, 0), 1), {2023, 3, 1, 0, 0}},
      {datetime_inc_day(datetime_create(2026, 1, 1, 6, 0, 0), -1), {2025, 12, 31, 6, 0}},
      {datetime_inc_hour(datetime_create(2026, 1, 31, 23, 30, 0), 1), {2026, 2, 1, 0, 30}},
      {datetime_inc_minute(datetime_create(2026, 1, 1, 0, 0, 0), -1), {2025, 12, 31, 23, 59}},
      {datetime_inc_minute(datetime_create(2026, 1, 5, 10, 0, 0), 90), {2026, 1, 5, 11, 30}},
      {datetime_inc_day(datetime_create(2026, 1, 5, 10, 0, 0), 365), {2027, 1, 5, 10, 0}},
  };
  for (const auto& c : cases) {
    // Names the failing row by the date it produced, since the table has no labels.
    SCOPED_TRACE(datetime_date_text(c.dt) + " " + datetime_time_text(c.dt));
    expect_stamp(c.dt, c.want);
  }
}

// Components past their range move into the next larger unit instead of being refused: month 13 of
// 2025 is January 2026, month 0 is the December before, and hour 25 is 01:00 on the next day.
TEST_F(DateTime, OutOfRangeComponentsCarryOver) {
  expect_stamp(datetime_create(2025, 13, 1, 0, 0, 0), {2026, 1, 1, 0, 0});
  expect_stamp(datetime_create(2026, 0, 1, 0, 0, 0), {2025, 12, 1, 0, 0});
  expect_stamp(datetime_create(2026, 1, 32, 0, 0, 0), {2026, 2, 1, 0, 0});
  expect_stamp(datetime_create(2026, 1, 5, 25, 0, 0), {2026, 1, 6, 1, 0});
}

// The result is the second argument minus the first, negative when they are swapped. Here 1 day
// and 18.5 hours make 42.5 hours or 2550 minutes; the tolerance widens as the unit shrinks,
// because the same error in days becomes a larger number.
TEST_F(DateTime, SpansAreSignedDifferences) {
  double a = datetime_create(2026, 1, 5, 10, 0, 0);
  double b = datetime_create(2026, 1, 7, 4, 30, 0);
  EXPECT_NEAR(datetime_day_span(a, b), 1.0 + 18.5 / 24, 1e-9);
  EXPECT_NEAR(datetime_hour_span(a, b), 42.5, 1e-7);
  EXPECT_NEAR(datetime_minute_span(a, b), 2550, 1e-5);
  EXPECT_NEAR(datetime_hour_span(b, a), -42.5, 1e-7);
}

// Part of a year is measured against the length of that year: 182.5 days of 2025 over 365, but 183
// days of 2024 over 366. From 2024 to 2026 is therefore exactly 2, although the 731 days between
// them divided by an average year would not be.
TEST_F(DateTime, YearSpanCountsCalendarYears) {
  struct Case {
    double a, b, years;
  };
  const Case cases[] = {
      {datetime_create(2024, 1, 1, 0, 0, 0), datetime_create(2026, 1, 1, 0, 0, 0), 2.0},
      {datetime_create(2026, 1, 1, 0, 0, 0), datetime_create(2024, 1, 1, 0, 0, 0), -2.0},
      {datetime_create(2025, 1, 1, 0, 0, 0), datetime_create(2025, 7, 2, 12, 0, 0), 182.5 / 365},
      {datetime_create(2024, 1, 1, 0, 0, 0), datetime_create(2024, 7, 2, 0, 0, 0), 183.0 / 366},
      {datetime_create(2025, 6, 1, 0, 0, 0), datetime_create(2026, 5, 31, 0, 0, 0), 364.0 / 365},
      {datetime_create(2026, 1, 5, 10, 0, 0), datetime_create(2026, 1, 5, 10, 0, 0), 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(datetime_year_span(c.a, c.b), c.years, 1e-9) << datetime_date_text(c.a) << " " << datetime_date_text(c.b);
}

TEST_F(DateTime, SimulatedClockAdvancesOnlyWhenTold) {
  clock_set_simulated(kWinterUnix);
  EXPECT_EQ(clock_unix_now(), kWinterUnix);
  // The two steps add up to one second, 1/60 + 59/60. Neither is exact in binary, hence the small
  // tolerance after them, while the untouched clock above must match exactly.
  clock_advance(1.0 / 60);
  clock_advance(59.0 / 60);
  EXPECT_NEAR(clock_unix_now(), kWinterUnix + 1, 1e-6);
  EXPECT_NEAR(datetime_now(), datetime_create(2026, 1, 5, 15, 0, 1), kMsTolerance);
  clock_set_real();
  // Five seconds of slack, because the two clocks are read at different moments and time() gives
  // whole seconds.
  EXPECT_NEAR(clock_unix_now(), static_cast<double>(std::time(nullptr)), 5.0);
}

// One fixed moment is read in both modes. UTC mode must give 15:00 whatever TZ says, and local
// mode must give the zone's wall clock, which the two conversion functions must also reach from
// either side.
TEST_F(DateTime, LocalModeReadsTheZonesWallClock) {
  struct Case {
    const char* tz;
    double unix_seconds;
    Stamp local;
  };
  const Case cases[] = {
      {"America/New_York", kWinterUnix, {2026, 1, 5, 10, 0}},  // EST, UTC-5
      {"America/New_York", kSummerUnix, {2026, 7, 5, 11, 0}},  // EDT, UTC-4
      {"Europe/Madrid", kWinterUnix, {2026, 1, 5, 16, 0}},     // CET, UTC+1
      {"Europe/Madrid", kSummerUnix, {2026, 7, 5, 17, 0}},     // CEST, UTC+2
      {"UTC", kSummerUnix, {2026, 7, 5, 15, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    use_zone(c.tz);
    clock_set_simulated(c.unix_seconds);
    datetime_set_mode(DateMode::Utc);
    double utc = datetime_now();
    EXPECT_EQ(datetime_hour(utc), 15);
    datetime_set_mode(DateMode::Local);
    EXPECT_EQ(datetime_mode(), DateMode::Local);
    double local = datetime_now();
    expect_stamp(local, c.local);
    EXPECT_NEAR(datetime_utc_to_local(utc), local, kMsTolerance);
    EXPECT_NEAR(datetime_local_to_utc(local), utc, kMsTolerance);
  }
}

// The rows sit on both sides of the skipped hour: 06:59 UTC is 01:59 in New York, and one minute
// later it is 03:00. Each local time used exists exactly once, so converting back has a single
// answer. The 04:30 row also crosses into the previous local day.
TEST_F(DateTime, ConversionsFollowDaylightSavingChanges) {
  struct Case {
    const char* tz;
    Stamp utc;
    Stamp local;
  };
  const Case cases[] = {
      // New York springs forward at 02:00 EST on 2026-03-08.
      {"America/New_York", {2026, 3, 8, 6, 59}, {2026, 3, 8, 1, 59}},
      {"America/New_York", {2026, 3, 8, 7, 0}, {2026, 3, 8, 3, 0}},
      {"America/New_York", {2026, 3, 8, 4, 30}, {2026, 3, 7, 23, 30}},
      // Madrid springs forward at 02:00 CET on 2026-03-29.
      {"Europe/Madrid", {2026, 3, 29, 0, 59}, {2026, 3, 29, 1, 59}},
      {"Europe/Madrid", {2026, 3, 29, 1, 0}, {2026, 3, 29, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.utc.h) + ":" + std::to_string(c.utc.mi));
    use_zone(c.tz);
    double utc = datetime_create(c.utc.y, c.utc.mo, c.utc.d, c.utc.h, c.utc.mi, 0);
    double local = datetime_create(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi, 0);
    expect_stamp(datetime_utc_to_local(utc), c.local);
    expect_stamp(datetime_local_to_utc(local), c.utc);
  }
}

// Local midnight is 05:00 UTC and 04:00 daylight time is 08:00 UTC, three real hours apart. The
// next midnight is 04:00 UTC, so the whole day lasts 23. Spans must be taken on UTC values to see
// this.
TEST_F(DateTime, DaylightSavingDayIsShorterInRealHours) {
  use_zone("America/New_York");
  double midnight = datetime_local_to_utc(datetime_create(2026, 3, 8, 0, 0, 0));
  double four_am = datetime_local_to_utc(datetime_create(2026, 3, 8, 4, 0, 0));
  EXPECT_NEAR(datetime_hour_span(midnight, four_am), 3.0, 1e-6);
  double next_midnight = datetime_local_to_utc(datetime_create(2026, 3, 9, 0, 0, 0));
  EXPECT_NEAR(datetime_hour_span(midnight, next_midnight), 23.0, 1e-6);
}

TEST_F(DateTime, SubSecondsSurviveZoneConversion) {
  use_zone("Europe/Madrid");
  double utc = datetime_create(2026, 7, 5, 15, 0, 12.25);
  double local = datetime_utc_to_local(utc);
  // Reading the local value as if it were UTC leaves exactly the zone offset, two hours in a
  // Madrid summer; a lost quarter second would show as 7199.75.
  EXPECT_NEAR(datetime_to_unix(local) - datetime_to_unix(utc), 7200.0, 1e-3);
  EXPECT_NEAR(datetime_local_to_utc(local), utc, kMsTolerance);
}

// The optional result keeps the epoch, a valid 0, apart from a refusal. Refused rows must not be
// carried over as datetime_create does: 31 February gives nothing rather than a day in March.
TEST(DateTimeText, OnlyRealUtcDateTimesInTheExactShapeRead) {
  const struct {
    const char* text;
    std::optional<double> unix_seconds;  // nullopt: refused
  } cases[] = {
      {"2026-01-05T10:00:00Z", 1767607200},
      {"1970-01-01T00:00:00Z", 0},
      {"2024-02-29T23:59:59Z", 1709251199},  // a leap day
      {"2000-02-29T00:00:00Z", 951782400},   // a leap day of a 400th year
      {"2026-12-31T23:59:59Z", 1798761599},
      {"2026-02-31T10:00:00Z", std::nullopt},  // no such day
      {"2025-02-29T10:00:00Z", std::nullopt},  // not a leap year
      {"2100-02-29T10:00:00Z", std::nullopt},  // a century is not
      {"2026-04-31T10:00:00Z", std::nullopt},
      {"2026-13-01T10:00:00Z", std::nullopt},
      {"2026-00-10T10:00:00Z", std::nullopt},
      {"2026-01-00T10:00:00Z", std::nullopt},
      {"2026-01-05T24:00:00Z", std::nullopt},
      {"2026-01-05T10:60:00Z", std::nullopt},
      {"2026-01-05T10:00:60Z", std::nullopt},
      {"1969-12-31T23:59:59Z", std::nullopt},
      {"2026-01-05T10:00:00Zjunk", std::nullopt},  // trailing text
      {"2026-01-05T10:00:00", std::nullopt},
      {"2026-1-05T10:00:00Z", std::nullopt},  // one-digit fields
      {"2026-01-5T10:00:00Z", std::nullopt},
      {"2026-01-05T1:00:00Z", std::nullopt},
      {"2026-01-05T10:0:00Z", std::nullopt},
      {"2026-01-05T10:00:0Z", std::nullopt},
      {"2026-01-05 10:00:00Z", std::nullopt},
      {"2026-01-05T10:00:0+Z", std::nullopt},
      {" 2026-01-05T10:00:00Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(unix_time_from_utc_text(c.text), c.unix_seconds) << c.text;
}

// A name is known only if it leads to a real zone, so an existing folder or a plain data file does
// not count. Names that reach a valid zone by a roundabout path, such as a doubled slash or a
// parent step, are refused as well.
TEST(TimeZoneNames, OnlyZonesOfTheDatabaseAreKnown) {
  const struct {
    const char* name;
    bool known;
  } cases[] = {
      {"UTC", true},
      {"Europe/Madrid", true},
      {"America/New_York", true},
      {"Nowhere/Place", false},
      {"Europe/Nowhere", false},
      {"Europe", false},  // a folder of the database, not a zone
      {"", false},
      {"/etc/localtime", false},
      {"../../../etc/passwd", false},
      {"Europe/../Europe/Madrid", false},
      {"Europe//Madrid", false},
      {"Europe/Madrid/", false},
      {":Europe/Madrid", false},
      {"Europe/Madrid extra", false},
      {"zone.tab", false},  // a file of the database that is no zone
  };
  for (const auto& c : cases) EXPECT_EQ(time_zone_known(c.name), c.known) << c.name;
}

TEST(TimeZoneNames, UtcIsKnownEvenWithoutAZoneDatabase) {
  const char* saved = std::getenv("TZDIR");
  // Taken as a copy before setenv replaces the variable, so the old folder can be put back below.
  const std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("TZDIR", "/nonexistent-zone-database", 1);
  EXPECT_TRUE(time_zone_known("UTC"));
  EXPECT_FALSE(time_zone_known("Europe/Madrid"));
  if (restore) setenv("TZDIR", restore->c_str(), 1);
  else unsetenv("TZDIR");
  // The same name was unknown a moment ago, so an answer must not be remembered across a change of
  // TZDIR.
  EXPECT_TRUE(time_zone_known("Europe/Madrid"));
}

}  // namespace
