/*
 * Draws the creature hub without a visible game session and compares chosen spots of one
 * screenshot with the sprites and colours expected there. The fixture resets the shared state,
 * loads the texts in an empty room, then enters the hub's room and makes one creature. The test
 * opens the menu on the owner placed in that room, lets it settle, saves the picture and samples
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "creature_screens/obj_zorlet_menu.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/state.h"
#include "startup/strings_loader.h"
#include "tests/support/shot_pixels.h"

namespace {

using testshot::Placed;
using testshot::Rgb;
using testshot::shows_colour;
using testshot::shows_face;

// The screen under the hub; it answers nothing.
class objHubOpener : public frame::Owner {
 public:
  ZL_KIND(objHubOpener)
};

constexpr uint32_t kRoomBackground = 0x1E3A5F;
constexpr int kTolerance = 6;

// The hub drawn over a plain screen room with the shipped texts, once all
// of its tiles have come in.
class HubLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // These states are global to the process, so they are cleared before anything is registered or
    // loaded; otherwise creatures or texts from an earlier test would show up here.
    frame::reset_state();
    creatures::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    plat::containers_reset();
    plat::set_display_size(1920, 1080);
    app::register_game();
    plat::kind_register<objHubOpener>();
    plat::RoomDef r;
    r.name = "rmHubLook";
    r.width = 854;
    r.height = 240;
    r.background_color = kRoomBackground;
    r.instances = {plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}},
                   plat::PlacedInstance{"objMenuBar", 0, 0, 1, 1, 0, {}},
                   plat::PlacedInstance{"objHubOpener", 0, 0, 1, 1, 0, {}}};
    plat::room_add(r);
    // A room with no instances, where the text loader can finish before the bar and the hub's
    // owner exist.
    plat::RoomDef init;
    init.name = "rmHubLookInit";
    plat::room_add(init);
    plat::assets_load_manifests();
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    shots = std::string(ZL_BINARY_DIR) + "/test-shots/creature_hub/";
    plat::make_dirs(shots);
    creatures::zorlets_load();
    creatures::create_containers();
    frame::state().rescuer = "Ada";
    frame::state().game_lang = "en";
    rt.start_room("rmHubLookInit");
    rt.create<startup::objSystemStringsLoader>(0, 0);
    // Ends as soon as the loader instance is gone; the limit of 100 frames keeps a loader that
    // never finishes from hanging the test.
    for (int i = 0; i < 100 && rt.count<startup::objSystemStringsLoader>() > 0; ++i) frames(1);
    rt.goto_room("rmHubLook");
    frames(1);
    // Drops what was noted during loading and the first frame, so the check at the end speaks only
    // of the hub's texts.
    frame::clear_unknown_text_frames();
    // The first creature after the reset has id 0, which the stat call and the team slots below
    // rely on.
    creatures::zorlet_new(3, 0);
    creatures::zorlet_set_stat(0, "stage", 0);
    creatures::state().team_zorlets = 1;
    creatures::state().team_zorlet = {0, 0};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Passes on the current window size before each frame, so a resize made during one frame
      // reaches the backend before the next is drawn.
      backend.set_window_size(plat::window_get_width(), plat::window_get_height());
      rt.frame(1.0 / rt.room_speed());
    }
  }
  // Declared before rt, so it is built first and destroyed last; rt draws through the gfx pointer
  // taken from it.
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "t"}};
  plat::Runtime rt;
  std::string shots;
};

TEST_F(HubLook, BackdropMirroredBannerMenuTilesAndIcons) {
  creature_screens::zorlet_menu_open(rt.first<objHubOpener>()->id);
  // The tiles move in after opening, and the positions checked below are their resting places.
  frames(90);
  ASSERT_TRUE(backend.gfx()->save_png(shots + "hub.png"));
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(shots + "hub.png"));
  const double cx = shot.gui_width() / 2;
  // The banner's two halves meet at the centre under the status bar.
  for (double side : {1.0, -1.0})
    EXPECT_TRUE(shows_face(shot, Placed{"spr_hub_banner", 0, cx, 32, 0.5 * side, 0.5}, -180 * side, 20, kTolerance))
        << side;
  // The menu tiles' faces, and each icon in its circle.
  const struct {
    // The tile's centre; its icon sits 108 to the left, so the first tile's icon is at cx - 258.
    // The tile's own face is sampled at an offset of 120, away from the icon.
    double x, y;
    int icon;
  } tiles[] = {{cx - 150, 400, 76}, {cx + 150, 400, 99}, {cx - 150, 310, 384},
               {cx + 150, 310, 82}, {cx - 150, 220, 94},  {cx + 150, 220, 75}};
  for (const auto& t : tiles) {
    SCOPED_TRACE(t.icon);
    EXPECT_TRUE(shows_face(shot, Placed{"spr_button_menu", 0, t.x, t.y, 0.5, 0.5}, 120, 25, kTolerance));
    EXPECT_TRUE(
        shows_face(shot, Placed{frame::sprite_name(t.icon), 0, t.x - 108, t.y, 0.375, 0.375}, 0, 14, kTolerance));
  }
  // Every text of the hub has its English text.
  EXPECT_TRUE(frame::unknown_text_frames().empty());
  // Empty space: the backdrop colour at 0.8 over the room.
  const Rgb room = testshot::rgb_of(kRoomBackground), back = testshot::rgb_of(frame::state().palette.color_back_new);
  // Adding 0.5 before the cut to int rounds to the nearest level: 30 under 100 gives 6 + 80 = 86.
  const auto mix = [](int a, int b) { return static_cast<int>(0.2 * a + 0.8 * b + 0.5); };
  // Height 170 is between the banner and the top row of tiles at 220, so only the backdrop covers
  // the room there.
  EXPECT_TRUE(shows_colour(shot, cx, 170, Rgb{mix(room.r, back.r), mix(room.g, back.g), mix(room.b, back.b)},
                           kTolerance));
}

}  // namespace
