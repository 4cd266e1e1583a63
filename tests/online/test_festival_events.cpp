/*
 * Checks the texts that festival events and the festival itself show in a row and in a
 * description. The fixture stores a festival, a join and an event, and the functions under test
 * read them back, with the present time passed in. An event's kind decides whether its team,
 * points or remaining time appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/festival_descriptions.h"
#include "online/festival_rows.h"
#include "tests/online/festival_fixture.h"

namespace {

using namespace festtest;

// Each event kind's row and description in a joined festival with 40
// points and 61 minutes left.
TEST_F(FestivalRoom, EventsShowTheirKindsRowAndDescription) {
  register_festival(8, 61);
  join(8, 1, 40);
  struct Case {
    int kind;
    std::string row_main, row_sub, row_right, from, date;
    bool points_icon;
  };
  // The remaining time is rounded up, so 61 minutes read as 2 hours. Choice 1 gives Team Moons,
  // and the 40 points appear with their icon only for kind 2. The information row replaces the
  // event's own header, which the description keeps.
  const Case cases[] = {
      {1, "Festival information", "Team Moons", "Ends in 2 hours", "Team Moons", "Ends in 2 hours", false},
      {2, "Event 0", "Tournament", "40", "Tournament", "40", true},
      {7, "Event 0", "", "", "Special battle", "", false},
  };
  for (const Case& c : cases) {
    event(8, 0, c.kind);
    const online::FestivalRowLook row = online::event_row_look(8, 0, utc_now());
    EXPECT_EQ(row.main_text, c.row_main) << c.kind;
    EXPECT_EQ(row.sub_text, c.row_sub) << c.kind;
    EXPECT_EQ(row.right_text, c.row_right) << c.kind;
    EXPECT_EQ(row.right_icon != nullptr, c.points_icon) << c.kind;
    const online::FestivalDescription d = online::event_description(8, 0, utc_now());
    EXPECT_EQ(d.header, "Event 0") << c.kind;
    EXPECT_EQ(d.body, "What event 0 is about") << c.kind;
    EXPECT_EQ(d.from, c.from) << c.kind;
    EXPECT_EQ(d.date, c.date) << c.kind;
    EXPECT_EQ(d.button, online::DescriptionButton::None) << c.kind;
  }
  // A missing kind reads as information.
  put(8, "_event_1_header", "No kind");
  put(8, "_events", 2);
  EXPECT_EQ(online::event_kind(8, 1), online::kEventInformation);
}

// The festival's own description: its age, Join while open, and the end
// one second ago closing it.
TEST_F(FestivalRoom, TheFestivalDescriptionShowsItsAgeAndJoinWhileOpen) {
  struct Case {
    double minutes_left, seen_minutes_ago;
    std::string date;
    bool join;
  };
  // An age of 1.5 minutes still reads as now, while 7 are counted out. After the end the button is
  // still Join but disabled, and "Ended" replaces the age.
  const Case cases[] = {
      {120, 1.5, "Right now", true},
      {120, 7, "7 minutes ago", true},
      {-1.0 / 60, 7, "Ended", false},
  };
  for (const Case& c : cases) {
    register_festival(9, c.minutes_left, c.seen_minutes_ago);
    const online::FestivalDescription d = online::festival_description(9, utc_now(), plat::datetime_local_now());
    EXPECT_EQ(d.header, "Fair 9");
    EXPECT_EQ(d.from, "Festival");
    EXPECT_EQ(d.date, c.date) << c.minutes_left;
    EXPECT_EQ(d.button, online::DescriptionButton::Join);
    EXPECT_EQ(d.button_enabled, c.join) << c.minutes_left;
  }
}

}  // namespace
