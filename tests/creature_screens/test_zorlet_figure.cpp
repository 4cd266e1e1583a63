/*
 * Tests the pet figures of the creature screens: animation speed, fade-in, taps, the hatch burst,
 * the status panel, and the ways a figure is made, from the player's own record, from another
 * rescuer's team map or through a start-up hook. Each test makes a figure owned by the fixture's
 * screen, advances frames or sends pointer events, then reads the figure's fields or the commands
 * the screen received. The suite runs at 60 and 20 frames per second, so several waits are divided
 * by unit().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/status_emitter.h"
#include "creature_screens/zorldex_particle_generator.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/startup_links.h"
#include "creature_screens/zorlet_status.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "frame/boton_hex.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/gfx.h"
#include "startup/hooks.h"
#include "tests/creature_screens/figure_room.h"

namespace {

using creature_screens::objPet;
using creature_screens::ZorletStatus;

class Figure : public figuretest::FigureRoom {
 protected:
  // A Zorlet of the player's of kind 1, hatched (stage 0) unless `egg`.
  int zorlet(bool egg = false) {
    // Read before zorlet_new, because the counter holds the id that the new record is about to
    // take.
    const int id = creatures::state().zorletMaxID;
    creatures::zorlet_new(1, 0);
    if (!egg) creatures::zorlet_set_stat(id, "stage", 0);
    return id;
  }
};

TEST_P(Figure, AnimationRateByKindOfFigure) {
  struct Case {
    const char* what;
    bool egg, paralysed;
    double rate;
  };
  // Paralysis halves the hatched rate: 0.1925 / 2 = 0.09625.
  for (const Case& c : {Case{"hatched", false, false, 0.1925}, Case{"paralysed", false, true, 0.09625},
                        Case{"egg", true, false, 0.05}}) {
    SCOPED_TRACE(c.what);
    const int z = zorlet(c.egg);
    creatures::zorlet_set_paralyzed(z, c.paralysed ? 1 : 0);
    objPet* p = creature_screens::pet_create_basic(screen->id, 300, 150, z);
    EXPECT_DOUBLE_EQ(p->r_image_speed, c.rate);
    EXPECT_EQ(p->is_paralized, c.paralysed ? 1 : 0);
    EXPECT_EQ(p->sprite_index, p->sp_normal);
    const double before = p->image_index;
    frames(1);
    // The index wraps at the end of the sprite, so the difference can be negative; adding the
    // frame count before fmod undoes that. With 4 frames, a step from 3.9 to 0.0925 gives -3.8075
    // + 4 = 0.1925.
    EXPECT_NEAR(std::fmod(p->image_index - before + p->sprite_index->frames, p->sprite_index->frames),
                c.rate * unit(), 1e-9);
    rt.destroy(p);
  }
}

TEST_P(Figure, FadesInThenTakesTapsThatReachItsOwner) {
  struct Case {
    const char* what;
    bool hex_button, leave, owner_overlaid, sends;
  };
  for (const Case& c : {Case{"plain tap", false, false, false, true}, Case{"hexagon button up", true, false, false, false},
                        Case{"pointer left", false, true, false, false},
                        Case{"overlay over the owner", false, false, true, false}}) {
    SCOPED_TRACE(c.what);
    screen->got.clear();
    // Set in every case, so that the overlaid owner of one case does not carry over into the next.
    screen->p_move = c.owner_overlaid ? 0 : 1;
    objPet* p = creature_screens::pet_create_object(screen->id, 300, 150, zorlet(), "zl_1");
    EXPECT_DOUBLE_EQ(p->image_alpha, 0);
    // Ten units of fade: 10 frames at 60 per second, and 10 / 3 rounded up to 4 at 20.
    frames(static_cast<int>(std::ceil(10 / unit())));
    EXPECT_DOUBLE_EQ(p->image_alpha, 1);
    // The button stands far outside the room, so it cannot catch the press by position; its mere
    // existence has to hold the command back.
    frame::BotonHex* hex = c.hex_button ? rt.create<frame::BotonHex>(-500, -500) : nullptr;
    const double px = p->x, py = p->y - 20;
    // Without this check, a press that missed the figure would let the cases that expect no
    // command pass for the wrong reason.
    ASSERT_TRUE(p->point_inside(px, py));
    press_at(px, py);
    // Only an overlaid owner stops the press itself. In the other silent cases the press is taken
    // and the command is dropped by the release.
    EXPECT_EQ(p->press_taken(), !c.owner_overlaid);
    if (c.leave) move_to(px + 400, py);
    release_at(c.leave ? px + 400 : px, py);
    EXPECT_FALSE(p->press_taken());
    if (c.sends) {
      ASSERT_EQ(screen->got.size(), 1u);
      EXPECT_EQ(screen->got[0], "zl_1");
      EXPECT_EQ(screen->last_sender, p->id);
    } else {
      EXPECT_TRUE(screen->got.empty());
    }
    if (hex) rt.destroy(hex);
    rt.destroy(p);
    frames(1);
  }
}

TEST_P(Figure, AFigureWithoutCommandSendsNothing) {
  objPet* p = creature_screens::pet_create_basic(screen->id, 300, 150, zorlet());
  frames(20);
  press_at(p->x, p->y - 20);
  release_at(p->x, p->y - 20);
  EXPECT_TRUE(screen->got.empty());
}

TEST_P(Figure, HatchBurstSwellsInItsFacingThenIsDestroyed) {
  if (fps() != 60) GTEST_SKIP() << "frame counts are stated at a frame-time factor of 1";
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    objPet* p = creature_screens::pet_create_basic(screen->id, 300, 150, zorlet(true));
    p->image_xscale = facing;
    frames(12);
    // The burst ends with the figure destroying itself, so its end is watched through the id; p
    // must not be read after that.
    const plat::InstanceId pid = p->id;
    const double x0 = p->x, y0 = p->y;
    p->on_user_event(8);
    EXPECT_EQ(p->sprite_index, plat::sprite("spr_egg_hatching"));
    int swell = 0;
    // The loop watches image_yscale because image_xscale is negative on a mirrored figure. The cap
    // of 200 ends the loop if the swelling stalls, and the count of 50 below then fails.
    while (p->image_yscale < 1.25 && swell < 200) {
      frames(1);
      ++swell;
      EXPECT_EQ(p->image_xscale < 0, facing < 0) << "a mirrored figure stays mirrored";
      EXPECT_GE(p->x, x0);
      EXPECT_LT(p->x, x0 + 15);
    }
    EXPECT_EQ(swell, 50);
    EXPECT_DOUBLE_EQ(p->image_xscale, 1.25 * facing);
    EXPECT_NEAR(p->y, y0 + 5, 1e-9);
    const int pop = frames_until([&] { return !rt.exists(pid); });
    EXPECT_EQ(pop, 20);
    EXPECT_EQ(rt.count<battle::objBattlePartEmitter>(), 0) << "the emitter goes with its figure";
  }
}

TEST_P(Figure, PanelOpensLeftOfTheFigureAndClosesWhenTheOwnerIsOverlaid) {
  const int z = zorlet();
  creatures::zorlet_set_stat(z, "LV", 7);
  objPet* p = creature_screens::pet_create_object(screen->id, 300, 150, z, "zl_2");
  frames(3);
  p->on_user_event(9);
  auto* panel = rt.get<ZorletStatus>(p->status);
  ASSERT_NE(panel, nullptr);
  EXPECT_DOUBLE_EQ(panel->x, 300 - 77);
  EXPECT_DOUBLE_EQ(panel->y, 150);
  EXPECT_EQ(panel->str_lv, "Lv " + std::to_string(creatures::zorlet_get_level(z)));
  EXPECT_EQ(panel->bar_kind, 0);
  EXPECT_EQ(panel->valueReturn.str(), "zl_2");
  // Events 9 and 10 both open the panel, so this one must find the panel already there and add
  // none.
  p->on_user_event(10);
  EXPECT_EQ(rt.count<ZorletStatus>(), 1) << "no second panel while one is open";
  frames(static_cast<int>(std::ceil(12 / unit())));
  EXPECT_DOUBLE_EQ(panel->image_alpha, 1);
  screen->p_move = 0;
  frames(1);
  // The owner's overlay starts the closing within one frame, but the panel lives on while it
  // fades. It has to exist still before its pointer is read.
  ASSERT_TRUE(rt.exists(panel->id));
  EXPECT_TRUE(panel->closing());
  EXPECT_EQ(p->status, plat::kNoone);
  frames(static_cast<int>(std::ceil(12 / unit())));
  EXPECT_EQ(rt.count<ZorletStatus>(), 0);
}

TEST_P(Figure, AnotherRescuersMemberOutsideTheTablesDrawsWithoutFault) {
  // A real backend makes the frames below run the drawing code with these odd values, not just the
  // set-up of the fields.
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "t", plat::Drawing::Pixman});
  rt.set_gfx(backend.gfx());
  const int team = plat::map_create();
  startup::state().current_rescuer_team = team;
  // Keys are the member's index, an underscore and the field. Member 0 has an unknown kind, a
  // fractional stage and no hit points; member 1 has only a stage.
  frame::zl_map_add(team, "0_kind", plat::Value(999));
  frame::zl_map_add(team, "0_stage", plat::Value(0.6));
  frame::zl_map_add(team, "0_maxHP", plat::Value(0));
  frame::zl_map_add(team, "0_name", plat::Value("Rival"));
  frame::zl_map_add(team, "1_stage", plat::Value(-1));
  objPet* p = creature_screens::pet_create_object_other(screen->id, 300, 150, 0, "zl_1");
  EXPECT_EQ(p->sp_normal, plat::sprite("spr_zorlet_placeholder"));
  EXPECT_EQ(p->zl_name, "Rival");
  EXPECT_EQ(p->true_zorlet, 0);
  EXPECT_DOUBLE_EQ(p->zl_maxHP, 0);
  // The map has no AP entry, so the maximum falls back to 100 and the bar is drawn full.
  EXPECT_DOUBLE_EQ(p->zl_maxAP, 100);
  p->on_user_event(10);
  auto* panel = rt.get<ZorletStatus>(p->status);
  ASSERT_NE(panel, nullptr);
  // A maximum of 0 must give an empty bar and not the result of a division by zero.
  EXPECT_DOUBLE_EQ(panel->hp_w, 0);
  EXPECT_DOUBLE_EQ(panel->ap_w, ZorletStatus::kApFull);
  p->stage_growing = 1;  // the all-white look as well
  frames(10);
  // Member 1 is an egg of nobody's kind: "????", no egg bar, a dash as cost.
  objPet* egg = creature_screens::pet_create_object_other(screen->id, 500, 150, 1, "zl_2");
  EXPECT_EQ(egg->zl_name, "????");
  EXPECT_EQ(egg->isEgg, 1);
  egg->on_user_event(10);
  auto* egg_panel = rt.get<ZorletStatus>(egg->status);
  ASSERT_NE(egg_panel, nullptr);
  EXPECT_EQ(egg_panel->bar_kind, 1);
  EXPECT_DOUBLE_EQ(egg_panel->egg_w, 0);
  EXPECT_EQ(egg_panel->cost_text, "-");
  frames(10);
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  EXPECT_TRUE(backend.gfx()->read_output(out, w, h));
  EXPECT_GT(w * h, 0);
  // The room must let go of the drawing interface before the local backend is destroyed at the end
  // of the test, and the GPU assets are released while that backend still exists.
  rt.set_gfx(nullptr);
  plat::assets_release_gpu();
}

// Numbers from the server far beyond an int become no table index (the
// placeholder) rather than an undefined conversion.
TEST_P(Figure, AnotherRescuersNumbersBeyondAnIntIndexNothing) {
  const int team = plat::map_create();
  startup::state().current_rescuer_team = team;
  frame::zl_map_add(team, "0_kind", plat::Value(1e12));
  frame::zl_map_add(team, "0_stage", plat::Value(1e300));
  frame::zl_map_add(team, "0_version", plat::Value(3e9));
  frame::zl_map_add(team, "0_level", plat::Value(1e20));
  objPet* p = creature_screens::pet_create_object_other(screen->id, 300, 150, 0, "zl_1");
  EXPECT_EQ(p->sp_normal, plat::sprite("spr_zorlet_placeholder"));
  // Only the sign matters here: a level of 1e20 must not turn into zero or a negative number.
  EXPECT_GT(p->zl_LV, 0);
}

TEST_P(Figure, StartUpMakesFiguresThroughItsHook) {
  // Cleared first, so that the check below proves connect_to_startup set the hook and not an
  // earlier test.
  startup::hooks().pet_create_bykind = nullptr;
  creature_screens::connect_to_startup();
  ASSERT_TRUE(startup::hooks().pet_create_bykind);
  const plat::InstanceId id = startup::hooks().pet_create_bykind(screen->id, 200, 120, 5, 0, 0);
  auto* p = rt.get<objPet>(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->myCTRL, screen->id);
  EXPECT_EQ(p->zl_name, creatures::zorletkind_get_name(plat::Value(5)));
  EXPECT_EQ(p->valueReturn.str(), "none");
  EXPECT_NE(p->sp_normal, plat::sprite("spr_zorlet_placeholder"));
  // Depth is minus y over the room height; at y 120 in a room 480 high it would be -0.25.
  EXPECT_DOUBLE_EQ(p->depth, -120.0 / rt.room_height());
  ASSERT_TRUE(startup::hooks().sparkle_field_create);
  startup::hooks().sparkle_field_create(200, 0, 50);
  EXPECT_EQ(rt.count<creature_screens::ZorldexParticleGenerator>(), 30);
  // Hooks outlive the test, so this one is emptied to keep later tests from making sparkles.
  startup::hooks().sparkle_field_create = nullptr;
}

TEST_P(Figure, TheStandInShowsTheNoZorletImage) {
  objPet* p = creature_screens::pet_create_none(screen->id, 200, 120);
  EXPECT_EQ(p->sprite_index, plat::sprite("spr_no_zorlet"));
  EXPECT_EQ(p->zl_name, "?????");
  EXPECT_DOUBLE_EQ(p->magmagems, 1);
  EXPECT_EQ(p->zl_type, 0);
}

INSTANTIATE_TEST_SUITE_P(Fps, Figure, ::testing::Values(60, 20));

}  // namespace
