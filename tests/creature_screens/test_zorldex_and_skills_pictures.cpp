#include <gtest/gtest.h>

#include <string>

#include "battle/skill_table.h"
#include "creature_screens/zorldex_screen.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "frame/text_draw.h"
#include "tests/creature_screens/picture_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using testshot::Placed;
using testshot::Shot;

constexpr int kTolerance = 12;

class ScreenPictures : public picturetest::PictureRoom {
 protected:
  ScreenPictures() : PictureRoom("creature_screens") {}
};

// The Zorldex's stat bars end where their stats say, a blank entry draws
// none, and every text it shows is in the table.
TEST_P(ScreenPictures, ZorldexBarsEndAtTheirWidths) {
  creatures::zorldex_create();
  creatures::zorldex_register(creatures::kZorldexDisplayOrder[0], 0);
  creatures::zorldex_register(creatures::kZorldexDisplayOrder[2], 0);
  creature_screens::Zorldex* z = creature_screens::zorldex_open(screen->id);
  frames(90);
  Shot s;
  ASSERT_TRUE(shot("zorldex", s));
  // The HP bar: its top-left corner at (76, 102), drawn at half scale.
  const Placed hp{"spr_zorldex_stat_bar", 0, 76, 106.5};
  const double end = z->bar_target[0] * 0.5;
  ASSERT_GT(end, 30);
  EXPECT_TRUE(testshot::shows_face(s, hp, end - 12, 2, kTolerance)) << "the bar is drawn up to its width";
  EXPECT_FALSE(testshot::shows_face(s, hp, end + 12, 2, kTolerance)) << "and no further";
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the Zorldex is in the table";

  z->send_command("zl1");
  frames(60);
  ASSERT_TRUE(shot("zorldex_blank", s));
  EXPECT_FALSE(testshot::shows_face(s, hp, 12, 2, kTolerance)) << "a blank entry draws no bar";
}

// The skills window stands where the detail panel was, with the skill bar
// below it, and shows no missing text.
TEST_P(ScreenPictures, SkillsWindowReplacesTheDetailPanel) {
  battle::skills_load();
  const int id = zorlet();
  creatures::zorlet_set_stat(id, "stage", 1);
  for (int skill = 1; skill <= 4; ++skill) creatures::zorlet_add_skill(id, skill);
  creatures::zorlet_equiped_skill_remove(id, 2);
  team({id});
  creature_screens::ZorletView* v = open(id);
  v->send_command("mnSkills");
  frames(60);
  Shot s;
  ASSERT_TRUE(shot("skills", s));
  EXPECT_TRUE(testshot::shows_face(s, Placed{"spr_skills_panel", 0, 148, 219, 280.0 / 700, 350.0 / 500}, 0, 150,
                                   kTolerance));
  EXPECT_TRUE(testshot::shows_face(s, Placed{"spr_skills_bottom_bar", 0, 0, 480, s.gui_width() / 960, 70.0 / 120},
                                   120, -8, kTolerance));
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the window is in the table";
  // The detail panel reaches lower than the window: its foot shows only
  // once the window has closed.
  const Placed detail{"spr_detail_panel", 0, 148, 238, 280.0 / 880, 388.0 / 600};
  EXPECT_FALSE(testshot::shows_face(s, detail, -100, 164, kTolerance)) << "the detail panel is away";
  v->send_command("mnSkillsExit");
  frames(60);
  ASSERT_TRUE(shot("skills_closed", s));
  EXPECT_TRUE(testshot::shows_face(s, detail, -100, 164, kTolerance)) << "the detail panel is back";
}

INSTANTIATE_TEST_SUITE_P(Rate, ScreenPictures, ::testing::Values(60));

}  // namespace
