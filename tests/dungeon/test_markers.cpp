// The template markers: registered by name, unseen in play, and the one
// decoration that shows on a floor twinkling at its own pace.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/kinds.h"
#include "dungeon/markers.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

// These kinds are looked up by string, so the table itself does not show at compile time whether a
// name is registered. DM_Shine is left out because it is the one marker that stays visible.
const char* const kMarkerKinds[] = {"DM_CoinGen", "DM_Chromacrystal", "DM_Chest",     "DM_Monster",   "DM_Egg",
                                    "DM_Chara",   "DM_NPC",           "DM_SpecialRock", "DM_Decor",   "DM_ExitRight",
                                    "DM_ExitLeft", "DM_ExitUp",       "DM_ExitDown", "DM_Stairs"};

class MarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Frame state and the room table outlive a single test, so both are cleared before the
    // template room is added. The runtime is a member and therefore new for each test.
    frame::reset_state();
    plat::rooms_reset();
    dungeon::register_kinds();
    plat::RoomDef r;
    r.name = "rmTemplate";
    plat::room_add(r);
    rt.start_room("rmTemplate");
  }
  plat::Runtime rt;
};

TEST_F(MarkerTest, MarkersAreKnownByNameAndNeverSeen) {
  for (const char* kind : kMarkerKinds) {
    // The assertions stop the test at the first bad kind, because the lines below dereference the
    // created instance.
    ASSERT_TRUE(plat::kind_known(kind)) << kind;
    plat::Instance* m = rt.create_named(kind, 64, 32);
    ASSERT_NE(m, nullptr) << kind;
    EXPECT_STREQ(m->kind_name(), kind);
    EXPECT_FALSE(m->visible) << kind;
  }
  EXPECT_TRUE(plat::kind_known("objRoomModelCopy"));
}

TEST_F(MarkerTest, DecorIdsTellTheSparkleFromAPlainDecoration) {
  auto* plain = dynamic_cast<dungeon::DM_Decor*>(rt.create_named("DM_Decor", 0, 0));
  // The cast gives null unless the created object derives from DM_Decor, so the check on this
  // pointer also proves that the sparkle is a kind of decoration.
  auto* shine = dynamic_cast<dungeon::DM_Decor*>(rt.create_named("DM_Shine", 0, 0));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(shine, nullptr);
  EXPECT_EQ(plain->dungeon_decor_id, -1);
  EXPECT_EQ(shine->dungeon_decor_id, 0);
  EXPECT_TRUE(shine->visible);
  // The sparkle belongs to the decoration family the capture counts.
  EXPECT_EQ(rt.count<dungeon::DM_Decor>(), 2);
}

TEST_F(MarkerTest, TheSparkleTwinklesAtATenthOfAnImagePerSixtiethOfASecond) {
  plat::assets_load_manifests();
  ASSERT_NE(plat::sprite("spr_do_shine"), nullptr) << "the generated sprites are missing";
  // Ten frames of 1/60 s advance the image by 10 x 0.1 x sys_speed: a speed of 3 gives 3.0 and a
  // speed of 0.5 gives 0.5.
  const struct {
    double sys_speed;
    double after_ten_frames;
  } cases[] = {{1, 1.0}, {3, 3.0}, {0.5, 0.5}};
  for (const auto& c : cases) {
    frame::state().sys_speed = c.sys_speed;
    auto* shine = rt.create<dungeon::DM_Shine>(0, 0);
    for (int f = 0; f < 10; ++f) rt.frame(1.0 / 60);
    // A tenth has no exact binary form, so ten steps may miss the round number by a rounding
    // error.
    EXPECT_NEAR(shine->image_index, c.after_ten_frames, 1e-9) << c.sys_speed;
    rt.destroy(shine);
  }
}

TEST_F(MarkerTest, TheWarningsRoomExistsForTheCaptureToEndIn) {
  EXPECT_NE(plat::room_find("rm_Warnings"), nullptr);
}

}  // namespace
