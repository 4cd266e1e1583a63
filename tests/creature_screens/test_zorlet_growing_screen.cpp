#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_log_widget.h"
#include "creature_screens/zorlet_growing_screen.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "dungeon/team_growth.h"
#include "frame/music.h"
#include "frame/state.h"
#include "tests/creature_screens/picture_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using creature_screens::ZorletGrowingScreen;

// A new stage-0 Zorlet of `kind` raised by `levels` levels; its id.
int hatched(int kind, int levels) {
  const int id = creatures::state().zorletMaxID;
  creatures::zorlet_new(plat::Value(kind), plat::Value(0));
  creatures::zorlet_grow(id);
  creatures::zorlet_levelup(id, levels);
  return id;
}

// The moments of one ceremony, in units of 1/60 s from the tap on its first
// line; -1 for one that never came.
struct Timeline {
  double growth = -1, fanfare = -1, tap_ready = -1, answer = -1;
};

class GrowthCeremony : public picturetest::PictureRoom {
 protected:
  GrowthCeremony() : PictureRoom("growth_ceremony") {}

  ZorletGrowingScreen* ceremony() { return rt.first<ZorletGrowingScreen>(); }
  battle::ui::BattleLog* log() { return rt.first<battle::ui::BattleLog>(); }
  bool log_ready() {
    battle::ui::BattleLog* l = log();
    return l && l->model.ok && !l->closing();
  }
  void tap() {
    press_at(400, 120);
    release_at(400, 120);
  }
  // Taps the first line once it takes a tap.
  void tap_first_line() {
    ASSERT_GT(frames_until([&] { return log_ready(); }), 0);
    tap();
  }
  // Runs a ceremony of `zorlet` from the tap on its first line to the
  // answer, tapping the last line as soon as it takes a tap and trying taps
  // on it every frame before that.
  Timeline run(int zorlet) {
    Timeline t;
    const int stage = creatures::zorlet_get_stage(zorlet);
    tap_first_line();
    const size_t answers = screen->got.size();
    double units = 0;
    for (int i = 0; i < 2000 && screen->got.size() == answers; ++i) {
      const bool ready = log_ready();
      if (t.tap_ready < 0 && ready) t.tap_ready = units;
      if (log() && log()->model.lines.size() == 2) tap();
      else frames(1);
      units += unit() * (log() && log()->model.lines.size() == 2 ? 2 : 1);
      if (t.growth < 0 && creatures::zorlet_get_stage(zorlet) != stage) t.growth = units;
      if (t.fanfare < 0 && frame::state().bgm_index == frame::kTrackFanfare) t.fanfare = units;
    }
    if (screen->got.size() > answers) t.answer = units;
    return t;
  }
};

// From the tap on the first line the Zorlet grows about 655 units on, the
// fanfare starts about 920 and the last line takes a tap from about 925,
// at 60 and at 20 frames per second alike; no tap before that ends it, and
// the track that played before plays again at the end.
TEST_P(GrowthCeremony, KeepsItsTimelineAndTakesNoTapBeforeTheFanfare) {
  creatures::zorldex_create();
  frame::bgm_play(frame::kTrackHome);
  const int z = hatched(2, 11);
  creature_screens::growth_ceremony_open(screen->id, z, "mnCheckGrow");
  const Timeline t = run(z);
  const double slack = 2 * unit() + 1;
  EXPECT_NEAR(t.growth, 655, slack);
  EXPECT_NEAR(t.fanfare, 920, slack);
  EXPECT_NEAR(t.tap_ready, 925, slack) << "the taps tried every frame before it were ignored";
  EXPECT_GT(t.answer, t.tap_ready + 30 - slack);
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnCheckGrow"});
  EXPECT_EQ(creatures::zorlet_get_stage(z), 1);
  EXPECT_TRUE(creatures::zorldex_stage_is_registered(2, 1)) << "the growth registers the new stage";
  EXPECT_EQ(frame::state().bgm_index, frame::kTrackHome);
  frames(120);
  EXPECT_EQ(rt.count<ZorletGrowingScreen>(), 0);
  EXPECT_EQ(rt.count<battle::ui::BattleLog>(), 0);
}

// An opener checks its team again on every answer: two ready members grow
// in team order, one ceremony after the other, and a member of a kind with
// a single stage never gets one, however high its level; a Zorlet that is
// not ready is answered at once, so the check cannot loop.
TEST_P(GrowthCeremony, ReadyMembersGrowInTeamOrder) {
  creatures::zorldex_create();
  struct Case {
    int kind_a, level_a, kind_b, level_b;
    std::vector<int> grown;  // 0 the first member, 1 the second
  };
  // Kind 6 has a single stage.
  for (const Case& c : {Case{1, 11, 2, 11, {0, 1}}, Case{6, 40, 2, 11, {1}}, Case{2, 3, 6, 40, {}}}) {
    const std::vector<int> members = {hatched(c.kind_a, c.level_a), hatched(c.kind_b, c.level_b)};
    team(members);
    std::vector<int> grown;
    for (int z = dungeon::team_first_ready_to_grow(); z >= 0; z = dungeon::team_first_ready_to_grow()) {
      ASSERT_LT(grown.size(), 2u);
      creature_screens::growth_ceremony_open(screen->id, z, "mnCheckGrowReturn");
      EXPECT_GT(run(z).answer, 0);
      grown.push_back(z == members[0] ? 0 : 1);
    }
    EXPECT_EQ(grown, c.grown);
    for (int m = 0; m < 2; ++m) {
      const bool grew = std::find(c.grown.begin(), c.grown.end(), m) != c.grown.end();
      EXPECT_EQ(creatures::zorlet_get_stage(members[static_cast<size_t>(m)]), grew ? 1 : 0);
    }
  }
  screen->got.clear();
  const int single = hatched(6, 40);
  creature_screens::growth_ceremony_open(screen->id, single, "mnCheckGrow");
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnCheckGrow"});
  EXPECT_EQ(rt.count<ZorletGrowingScreen>(), 0);
}

// Mid-ceremony the white flash covers the whole screen; once the ceremony
// is over the screen is as it was before it opened.
TEST_P(GrowthCeremony, FlashCoversTheScreenAndLeavesNothingBehind) {
  const int z = hatched(2, 11);
  testshot::Shot before, white, after;
  ASSERT_TRUE(shot("before", before));
  creature_screens::growth_ceremony_open(screen->id, z, "mnCheckGrow");
  tap_first_line();
  ASSERT_GT(frames_until([&] { return ceremony() && ceremony()->flash >= 1; }, 2000), 0);
  ASSERT_TRUE(shot("full_white", white));
  struct Point {
    double x, y;
  };
  const Point points[] = {{5, 5}, {420, 240}, {840, 470}, {100, 400}, {700, 60}};
  for (const Point& p : points) {
    const testshot::Rgb c = white.at(p.x, p.y);
    EXPECT_TRUE(c.r > 245 && c.g > 245 && c.b > 245) << p.x << "," << p.y;
  }
  ASSERT_GT(frames_until([&] {
              if (log_ready() && log()->model.lines.size() == 2) tap();
              return !screen->got.empty();
            }, 2000), 0);
  frames(90);
  ASSERT_TRUE(shot("after", after));
  for (const Point& p : points) {
    const testshot::Rgb a = after.at(p.x, p.y), b = before.at(p.x, p.y);
    EXPECT_TRUE(std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8) << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GrowthCeremony, ::testing::Values(60, 20));

}  // namespace
