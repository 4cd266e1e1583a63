#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "online/notification_age.h"
#include "platform/datetime.h"
#include "tests/online/inbox_room.h"

namespace {

// The process time zone for one test, put back afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

class Ages : public inboxtest::InboxRoom {};

// 2026-01-05 10:00 UTC, the room's clock.
double now() { return plat::datetime_utc_now(); }
double ago(double minutes) { return plat::datetime_inc_minute(now(), -minutes); }

// Every step of the age text, in three time zones: the ages come out the
// same everywhere, and only the month, day and date are the local ones.
TEST_F(Ages, EachStepOfTheAgeTextHoldsInEveryTimeZone) {
  constexpr double kHour = 60, kDay = 24 * 60;
  const struct {
    const char* what;
    double stamp;
    const char* utc;
    const char* tokyo;
    const char* los_angeles;
  } cases[] = {
      {"6.4 minutes", ago(6.4), "Right now", "Right now", "Right now"},
      {"6.5 minutes round to the even 6", ago(6.5), "Right now", "Right now", "Right now"},
      {"6.6 minutes", ago(6.6), "6 minutes ago", "6 minutes ago", "6 minutes ago"},
      {"59.9 minutes", ago(59.9), "59 minutes ago", "59 minutes ago", "59 minutes ago"},
      {"an hour", ago(kHour), "An hour ago", "An hour ago", "An hour ago"},
      {"just under two hours", ago(2 * kHour - 1), "An hour ago", "An hour ago", "An hour ago"},
      {"two hours", ago(2 * kHour), "2 hours ago", "2 hours ago", "2 hours ago"},
      {"just under a day", ago(kDay - 1), "23 hours ago", "23 hours ago", "23 hours ago"},
      {"a day", ago(kDay), "Yesterday", "Yesterday", "Yesterday"},
      {"two days", ago(2 * kDay), "2 days ago", "2 days ago", "2 days ago"},
      {"just under a week", ago(7 * kDay - 1), "6 days ago", "6 days ago", "6 days ago"},
      {"30 days", ago(30 * kDay), "Dec 6", "Dec 6", "Dec 6"},
      {"29.6 days, late in the UTC day", plat::datetime_create(2025, 12, 6, 20, 0, 0), "Dec 6", "Dec 7", "Dec 6"},
      {"400 days", ago(400 * kDay), "2024-12-01", "2024-12-01", "2024-12-01"},
      {"400 days, late in the UTC day", plat::datetime_create(2024, 11, 30, 23, 30, 0), "2024-11-30", "2024-12-01",
       "2024-11-30"},
      {"a stamp half an hour ahead", ago(-30), "Right now", "Right now", "Right now"},
      {"a stamp a year ahead", ago(-365 * kDay), "Right now", "Right now", "Right now"},
  };
  for (const auto& c : cases) {
    const struct {
      const char* tz;
      const char* want;
    } zones[] = {{"UTC", c.utc}, {"Asia/Tokyo", c.tokyo}, {"America/Los_Angeles", c.los_angeles}};
    for (const auto& z : zones) {
      TimeZone tz(z.tz);
      EXPECT_EQ(online::age_text(c.stamp, now()), z.want) << c.what << " in " << z.tz;
    }
  }
}

// A news item is stamped with the local time of its arrival, the other
// kinds in UTC: an entry of either kind that came in ten minutes ago says
// so wherever the player lives.
TEST_F(Ages, NewsAndServerEntriesOfTheSameMomentShowTheSameAge) {
  for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
    TimeZone tz(zone);
    const int news = add_news("Hello", "", "", 10);
    const int server = add_server(online::kKindLike, 10);
    EXPECT_EQ(online::notification_age_text(news), "10 minutes ago") << zone;
    EXPECT_EQ(online::notification_age_text(server), "10 minutes ago") << zone;
  }
}

}  // namespace
