/*
 * Checks the world map's places, the round buttons over them, the walking avatar, the decorative
 * zorlet and the discovery of new areas. Tests enter the map room with the avatar on an area,
 * drive frames, presses and releases, then read the objects' state and the commands collected in
 * the owner's got list. Places are built on entry from the unlock flags, so a test sets those
 * flags first and enters afterwards. Durations are in units, which frames_for and unit() convert
 * to frames, so the same expectations hold at both frame rates.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/boton_map.h"
#include "dungeon/map_unlock.h"
#include "dungeon/zorlet_map.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/image_io.h"
#include "platform/path.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"
#include "tests/dungeon/map_room_fixture.h"

namespace {

using dungeon::BotonMap;
using dungeon::MapPlaceDisplay;
using maptest::MapRoom;

// What the map shows of each area 0 to 9.
enum class Shown { Removed, Shown, Transparent, Lock };

// The order of the checks matters: a place with display_locked set is judged by visible alone, and
// image_alpha counts only for the others. A locked place that is not drawn therefore reads as
// Lock, while an open one at alpha 0 reads as Transparent.
Shown shown(int area) {
  const MapPlaceDisplay* p = dungeon::map_place_of(area);
  if (!p) return Shown::Removed;
  if (p->display_locked == 1) return p->visible ? Shown::Shown : Shown::Lock;
  return p->image_alpha == 0 ? Shown::Transparent : Shown::Shown;
}

// A dismissed button lives on while it fades out, so vanishing ones are passed over. The result is
// null when the area has no usable button, as under the avatar.
BotonMap* button_of(int area) {
  BotonMap* found = nullptr;
  plat::rt().each<BotonMap>([&](BotonMap& b) {
    if (b.myArea == area && !b.vanishing()) found = &b;
  });
  return found;
}

// Runs every test once per frame rate given at the end of the file.
class MapPlaces : public MapRoom {
 protected:
  // Shows the buttons and waits until they are fully shown.
  void show_buttons() {
    dungeon::map_places_show_buttons();
    // Opacity rises by 0.05 a unit, so a full fade-in takes 20 units. The extra frame leaves room
    // for the button to become usable, since one that is still fading in takes no taps.
    frames(frames_for(20) + 1);
  }
};

TEST_P(MapPlaces, EachAreaHasItsKindOfPlaceAtItsPosition) {
  enter_map();
  const struct {
    int area;
    std::string kind;
    double diff_button;
  } cases[] = {{0, "MapPlaceDisplay", 0},  {1, "MapPlace_Explore", 10}, {2, "PlaceMini_Boss1", 19},
               {3, "MapPlace_Puzzle", 16}, {4, "PlaceMini_Boss1", 19},  {5, "MapPlace_Explore", 10},
               {6, "MapPlace_Lair", 8},    {7, "MapPlaceDisplay", 0},   {8, "PlaceMini_Boss1", 19},
               {9, "MapPlace_ExploreStar", 30}};
  // Every area open, so no place is removed at room start.
  for (auto& row : gamedata::state().level_unlocked) std::fill(row.begin(), row.end(), 1);
  for (auto& row : gamedata::state().level_intro_unlock) std::fill(row.begin(), row.end(), 0);
  // The second entry builds the places anew, because the flags set above count only when the room
  // starts.
  enter_map();
  for (const auto& c : cases) {
    const MapPlaceDisplay* p = dungeon::map_place_of(c.area);
    ASSERT_NE(p, nullptr) << c.area;
    EXPECT_EQ(p->kind_name(), c.kind) << c.area;
    EXPECT_EQ(p->diff_button(), c.diff_button) << c.area;
    EXPECT_EQ(p->valueReturn.str(), "lv" + std::to_string(c.area));
    EXPECT_EQ(p->x, gamedata::world_area_get_x(0, c.area, -1)) << c.area;
    EXPECT_EQ(p->y, gamedata::world_area_get_y(0, c.area, -1)) << c.area;
    EXPECT_EQ(p->myCTRL, owner->id);
  }
  // The count takes in the derived kinds as well: only areas 0 and 7 are plain MapPlaceDisplay
  // objects, yet all ten are counted.
  EXPECT_EQ(rt.count<MapPlaceDisplay>(), 10) << "areas 10 and 11 have no place";
}

TEST_P(MapPlaces, ANewGameShowsTheFirstTwoAreasAndTheLockOfTheThird) {
  // Shown before and after area 2 is unlocked; the avatar stands on 0.
  using S = Shown;
  const std::vector<S> new_game = {S::Shown,   S::Shown,   S::Lock,    S::Removed, S::Removed,
                                   S::Removed, S::Removed, S::Removed, S::Removed, S::Removed};
  // Unlocking area 2 moves the lock on by one area. Area 2 itself is present but at alpha 0,
  // because its discovery has not been played yet.
  const std::vector<S> area_2_open = {S::Shown,   S::Shown,   S::Transparent, S::Lock,    S::Removed,
                                      S::Removed, S::Removed, S::Removed,     S::Removed, S::Removed};
  const struct {
    bool unlock_2;
    const std::vector<S>* places;
    std::vector<std::pair<int, std::string>> buttons;  // area, icon
  } cases[] = {{false, &new_game, {{1, "spr_icon_area_dungeon"}, {2, "spr_icon_lock"}}},
               {true,
                &area_2_open,
                {{1, "spr_icon_area_dungeon"}, {2, "spr_icon_area_boss"}, {3, "spr_icon_lock"}}}};
  // The cases build on each other: the second adds its unlock to the state the first one left, so
  // their order must stay.
  for (const auto& c : cases) {
    if (c.unlock_2) dungeon::unlock_area(0, 2);
    enter_map(0);
    for (int a = 0; a < 10; ++a)
      EXPECT_EQ(shown(a), (*c.places)[static_cast<size_t>(a)]) << "area " << a << (c.unlock_2 ? ", 2 open" : "");
    show_buttons();
    // Area 0 gets no button because the avatar stands there. A transparent place does get one, so
    // the second case expects three buttons: areas 1 and 2 and the lock of area 3.
    EXPECT_EQ(rt.count<BotonMap>(), static_cast<int>(c.buttons.size())) << "none under the avatar";
    for (const auto& [area, icon] : c.buttons) {
      const BotonMap* b = button_of(area);
      ASSERT_NE(b, nullptr) << area;
      ASSERT_NE(b->ico, nullptr) << area;
      EXPECT_EQ(b->ico->name, icon) << area;
      EXPECT_EQ(b->command(), "lv" + std::to_string(area));
    }
  }
}

TEST_P(MapPlaces, EveryAreaKindHasItsIcon) {
  const struct {
    int kind;
    bool locked;
    const char* icon;
  } cases[] = {{-1, false, "spr_icon_shop"},       {0, false, "spr_icon_area_dungeon"},
               {1, false, "spr_icon_area_lair"},   {2, false, "spr_icon_area_puzzle"},
               {3, false, "spr_icon_area_boss"},   {4, false, "spr_icon_area_zorlet_event"},
               {5, false, "spr_icon_area_minigame"}, {9, false, "spr_icon_area_lair"},
               {0, true, "spr_icon_lock"}};
  // The lock wins over the kind: kind 0 gives the dungeon icon when open and the lock when locked.
  // Kind 9 shares the lair icon with kind 1.
  for (const auto& c : cases) EXPECT_STREQ(dungeon::boton_map_icon(c.kind, c.locked), c.icon) << c.kind;
}

TEST_P(MapPlaces, AButtonZoomsInAsItFadesInAndFollowsTheCamera) {
  enter_map(0);
  dungeon::map_places_show_buttons();
  // The button exists as soon as the call returns, before a frame has run, so its starting scale
  // can be read here.
  BotonMap* b = button_of(1);
  ASSERT_NE(b, nullptr);
  const MapPlaceDisplay* place = dungeon::map_place_of(1);
  EXPECT_EQ(b->room_y, place->y - 10) << "raised by the place's diff_button";
  EXPECT_EQ(b->b_scale, 0.75);
  // 12 units are whole frames at both rates.
  frames(frames_for(12));
  // After 12 units the scale is 0.75 - 0.15 = 0.6 and the opacity is 0.6. The remaining 8 units
  // bring them to 0.5 and 1.
  EXPECT_NEAR(b->b_scale, 0.75 - 12 * 0.0125, 1e-9);
  EXPECT_NEAR(b->opacity, 12 * 0.05, 1e-9);
  EXPECT_EQ(b->ok, 0) << "not usable before it is fully shown";
  const int more = frames_until([&] { return b->ok == 1; });
  // Adds the 12 units already run to the frames waited since; the total may miss 20 units by one
  // frame at most, as ok can change only on a frame.
  EXPECT_NEAR((frames_for(12) + more) * unit(), 20, unit());
  EXPECT_NEAR(b->b_scale, 0.5, 1e-9);
  EXPECT_EQ(b->opacity, 1);
  // The view moves: the button stays on its place, its GUI position follows.
  rt.view().x = 100;
  // No frame runs after the view has moved, so the GUI position has to be refreshed by hand before
  // it is compared.
  frame::camera_update_buttons();
  EXPECT_EQ(b->x, b->room_x);
  EXPECT_NEAR(b->gui_x, rt.room_to_gui_x(b->room_x), 1e-9);
  EXPECT_NEAR(b->gui_y, rt.room_to_gui_y(b->room_y), 1e-9);
  // Dismissed: it fades out by 0.1 a unit while it grows, then is gone.
  const plat::InstanceId id = b->id;
  // User event 10 dismisses the button. After 6 units its opacity is 0.4 and its scale 0.575.
  b->on_user_event(10);
  frames(frames_for(6));
  ASSERT_TRUE(rt.exists(id));
  EXPECT_NEAR(b->opacity, 1 - 6 * 0.1, 1e-9);
  EXPECT_NEAR(b->b_scale, 0.5 + 6 * 0.0125, 1e-9);
  // That makes 12 units in all, past the 10 the fade needs. The check goes by id because the
  // pointer must not be used once the button is destroyed.
  frames(frames_for(6));
  EXPECT_FALSE(rt.exists(id));
}

TEST_P(MapPlaces, AButtonFiresOnlyOnAReleaseOverItWhileTheMapTakesTaps) {
  enum Step {
    Tap, SlideOff, OffAndBack, NoMapInput, NoMapInputAtPress, NoMapInputAtRelease, MapBusy, MapDragging, Dimmed
  };
  const struct {
    Step step;
    const char* name;
    bool fires;
  } cases[] = {{Tap, "tap", true},
               {SlideOff, "slide off, release outside", false},
               {OffAndBack, "off and back on", true},
               {NoMapInput, "an overlay is up (no p_move)", false},
               {NoMapInputAtPress, "an overlay closed while held", false},
               {NoMapInputAtRelease, "an overlay opened while held", false},
               {MapBusy, "the map is busy (no ok)", false},
               {MapDragging, "the map is being dragged", false},
               {Dimmed, "dimmed while the avatar walks", false}};
  // Each case enters the map again. The exact comparison with got below needs a list that holds
  // nothing from the case before.
  for (const auto& c : cases) {
    enter_map(0);
    show_buttons();
    // The lock of area 2: its place is not drawn and takes no taps itself.
    BotonMap* b = button_of(2);
    ASSERT_NE(b, nullptr);
    const double bx = b->room_x, by = b->room_y;
    // p_move is tested at both ends of a tap: one case has it off only at the press, another only
    // at the release, and neither may fire. An overlay that opens or closes under a held finger
    // thus never lets the tap through.
    owner->p_move = c.step == NoMapInput || c.step == NoMapInputAtPress ? 0 : 1;
    owner->ok = c.step == MapBusy ? 0 : 1;
    owner->moving = c.step == MapDragging ? 1 : 0;
    if (c.step == Dimmed) b->alpha_factor = 0.5;
    press_at(bx, by);
    if (c.step == NoMapInputAtPress) owner->p_move = 1;
    // Leaving the button does not cancel the press for good: sliding 60 to the right and back
    // again still fires, and only the point of release decides.
    if (c.step == SlideOff || c.step == OffAndBack) move_to(bx + 60, by);
    if (c.step == OffAndBack) move_to(bx, by);
    if (c.step == NoMapInputAtRelease) owner->p_move = 0;
    release_at(c.step == SlideOff ? bx + 60 : bx, by);
    const std::vector<std::string> want = c.fires ? std::vector<std::string>{"lv2"} : std::vector<std::string>{};
    EXPECT_EQ(owner->got, want) << c.name;
  }
}

TEST_P(MapPlaces, APlaceSendsItsCommandOnAReleaseOverIt) {
  enum Step { Tap, SlideOff, OffAndBack, NoMapInput, NoMapInputAtPress, MapBusy, MapDragging, HiddenLock };
  const struct {
    Step step;
    const char* name;
    int area;
    bool fires;
  } cases[] = {{Tap, "tap on the avatar's own place", 0, true},
               {Tap, "tap on another place", 1, true},
               {SlideOff, "slide off", 1, false},
               {OffAndBack, "off and back on", 1, true},
               {NoMapInput, "an overlay is up", 1, false},
               {NoMapInputAtPress, "an overlay closed while held", 1, false},
               {MapBusy, "the map is busy", 1, false},
               {MapDragging, "a drag under way", 1, false},
               {HiddenLock, "a locked place is not drawn", 2, false}};
  for (const auto& c : cases) {
    // The buttons are never shown in this test, so whatever reaches got was sent by the place
    // itself.
    enter_map(0);
    // The locked place of area 2 exists as an object, so the lookup succeeds; it ignores the tap
    // because it is not drawn.
    const MapPlaceDisplay* p = dungeon::map_place_of(c.area);
    ASSERT_NE(p, nullptr) << c.name;
    owner->p_move = c.step == NoMapInput || c.step == NoMapInputAtPress ? 0 : 1;
    owner->ok = c.step == MapBusy ? 0 : 1;
    owner->moving = c.step == MapDragging ? 1 : 0;
    press_at(p->x, p->y);
    if (c.step == NoMapInputAtPress) owner->p_move = 1;
    if (c.step == SlideOff || c.step == OffAndBack) move_to(p->x + 40, p->y);
    if (c.step == OffAndBack) move_to(p->x, p->y);
    release_at(c.step == SlideOff ? p->x + 40 : p->x, p->y);
    const std::vector<std::string> want =
        c.fires ? std::vector<std::string>{"lv" + std::to_string(c.area)} : std::vector<std::string>{};
    EXPECT_EQ(owner->got, want) << c.name;
    // select must fall back to 0 even when the command was held back, or the place would stay
    // pressed into the next tap.
    EXPECT_EQ(p->select, 0) << c.name << ": any release lets go";
  }
}

TEST_P(MapPlaces, ADragLetsGoOfAPressedPlace) {
  enter_map(0);
  const MapPlaceDisplay* p = dungeon::map_place_of(1);
  press_at(p->x, p->y);
  EXPECT_EQ(p->select, 1);
  // The call reaches places as well as buttons. The release that follows is over the place, yet
  // sends nothing because the press has already been dropped.
  frame::deselect_buttons();
  EXPECT_EQ(p->select, 0);
  release_at(p->x, p->y);
  EXPECT_TRUE(owner->got.empty());
}

TEST_P(MapPlaces, TheAvatarWalksTheRouteAtSpeedThreeAndTellsItsArrival) {
  enter_map(0);
  ASSERT_TRUE(chara->walk_to(0, 2));
  // current_level names the destination from the start of the walk, not the area the avatar is
  // passing, so it can't be used to tell whether it has arrived.
  EXPECT_EQ(chara->current_level, 2) << "the target at once";
  EXPECT_EQ(chara->sprite_index->name, "spr_map_walker_2_walk");
  const plat::Path* route = plat::path_get(dungeon::state().path_found);
  ASSERT_NE(route, nullptr);
  // At 3 room pixels a unit, a route 300 long would take 100 units.
  const double expected_units = route->length() / 3;
  // The limit of 2000 frames keeps a walk that never arrives from hanging the test; the assertion
  // below then fails.
  const int took = frames_until([&] { return !owner->got.empty(); }, 2000);
  ASSERT_GT(took, 0);
  EXPECT_NEAR(took * unit(), expected_units, 2 * unit() + 1e-9);
  EXPECT_EQ(owner->got, std::vector<std::string>{"displayMap"});
  EXPECT_NEAR(chara->x, gamedata::world_area_get_x(0, 2, -1), 1);
  EXPECT_NEAR(chara->y, gamedata::world_area_get_y(0, 2, -1), 1);
  EXPECT_EQ(chara->df_speed, 0);
  EXPECT_EQ(chara->r_image_speed, 0.05);
  EXPECT_EQ(chara->sprite_index->name, "spr_map_walker_2_stand");
  // Depth follows the avatar's y as a share of the room's height: halfway down the room it is
  // -0.5.
  EXPECT_NEAR(chara->depth, -chara->y / rt.room_height(), 1e-12);
  // The expected value goes through clamp_x too, since the camera cannot centre on an avatar close
  // to the room's edge.
  EXPECT_EQ(frame::menu_bar()->centro_camara, frame::menu_bar()->clamp_x(chara->x)) << "camera centred";
  frames(30);
  EXPECT_EQ(owner->got.size(), 1u) << "told once";
}

TEST_P(MapPlaces, TheAvatarFacesTheWayItWalks) {
  enter_map(2);
  ASSERT_TRUE(chara->walk_to(0, 1));  // area 1 lies left of area 2
  frames(3);
  EXPECT_LT(chara->image_xscale, 0);
  // The first walk has to end before the next begins, so that the second one starts from area 1
  // and leads right.
  frames_until([&] { return !owner->got.empty(); }, 2000);
  owner->got.clear();
  ASSERT_TRUE(chara->walk_to(0, 2));
  frames(3);
  EXPECT_GT(chara->image_xscale, 0);
}

TEST_P(MapPlaces, ATapOnAnAreaNoRouteJoinsStartsNoWalk) {
  enter_map(0);
  // Area 2 loses its edges: no route leads there.
  frame::zl_map_add(gamedata::state().db_world_map, gamedata::world_area_key(0, 2, "paths"), plat::Value(0));
  const double x = chara->x, y = chara->y;
  EXPECT_FALSE(chara->walk_to(0, 2));
  // The avatar already stands on area 0, so this is refused as well. A refused walk leaves
  // current_level alone, whereas an accepted one changes it at once.
  EXPECT_FALSE(chara->walk_to(0, 0)) << "already there";
  frames(60);
  EXPECT_EQ(chara->current_level, 0);
  EXPECT_FALSE(chara->walking());
  EXPECT_EQ(chara->x, x);
  EXPECT_EQ(chara->y, y);
  EXPECT_TRUE(owner->got.empty());
}

TEST_P(MapPlaces, TheDecorativeZorletLoopsItsPathAboveItsElevation) {
  enter_map(0);
  dungeon::ZorletMap* z = rt.first<dungeon::ZorletMap>();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->elevation, 30);
  EXPECT_EQ(z->df_speed, 0.25);
  const plat::Path* path = plat::path_get(z->path_index);
  ASSERT_NE(path, nullptr);
  frames(10);
  // path_position is a fraction of the path, so multiplying by the length gives the distance
  // covered: 0.25 for each unit run.
  EXPECT_NEAR(z->path_position * path->length(), 10 * unit() * 0.25, 1e-6);
  // The elevation is added to y, so a zorlet drawn at y 100 is sorted as if it stood at 130.
  EXPECT_NEAR(z->depth, -(z->y + 30) / rt.room_height(), 1e-12);
  // At the end it starts the path again.
  const int lap = frames_for(path->length() / 0.25);
  // Ten frames were already run, so a further lap carries it past the end. A position near 0 shows
  // that it wrapped, where a stopped path would stay at 1.
  frames(lap);
  EXPECT_LT(z->path_position, 0.2);
  EXPECT_GE(z->path_index, 0);
}

TEST_P(MapPlaces, ADiscoveryEndsOnlyWhenThePlaceAnswers) {
  dungeon::unlock_area(0, 2);
  enter_map(0);
  // unlock_area also marks the area's introduction as pending, which is what makes it the next
  // discovery.
  ASSERT_EQ(dungeon::map_next_discovery(0), 2);
  MapPlaceDisplay* p = dungeon::map_place_of(2);
  dungeon::map_discover_area(2);
  EXPECT_EQ(frame::menu_bar()->centro_camara, frame::menu_bar()->clamp_x(p->x)) << "the camera goes to the place";
  // 60 units, then the fade-in by 0.05 a unit.
  const int waited = frames_until([&] { return p->image_alpha > 0; });
  EXPECT_NEAR(waited * unit(), 60, 1e-9);
  EXPECT_NEAR(p->image_alpha, 0.05 * unit(), 1e-9);
  const int faded = frames_until([&] { return p->image_alpha >= 1; });
  // The frame that ends the 60-unit wait already takes the first fade step, so the 20 units of
  // fading finish one frame short of 80. With a unit of 1 that is 79.
  EXPECT_NEAR((waited + faded) * unit(), 80 - unit(), unit());
  EXPECT_TRUE(plat::audio().is_sound_playing(frame::audio_asset(34))) << "the discovery sound";
  // 60 units later the place answers; the mark stays until then.
  const int answered = frames_until([&] { return !owner->got.empty(); });
  EXPECT_NEAR(answered * unit(), 60, 1e-9);
  EXPECT_EQ(owner->got, std::vector<std::string>{"mnNewAreaDone"});
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 1) << "the map controller clears the mark on the answer";
  // The test does the map controller's part here: only this call clears the mark and resets
  // area_discovering_id, so without it the same area would be found again.
  dungeon::map_discovery_done(0);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 0);
  EXPECT_EQ(dungeon::state().area_discovering_id, -1);
  EXPECT_EQ(dungeon::map_next_discovery(0), -1);
}

TEST_P(MapPlaces, AnOpenAreaWithoutAPlaceNeverHoldsUpTheMap) {
  // Areas 10 and 11 have no place; a fixture opens them, and area 2.
  for (int a : {2, 10, 11}) {
    gamedata::state().level_unlocked[0][static_cast<size_t>(a)] = 1;
    gamedata::state().level_intro_unlock[0][static_cast<size_t>(a)] = 1;
  }
  enter_map(0);
  // Areas 10 and 11 carry the mark too, but no place could ever answer for them, and waiting for
  // one would block the map.
  EXPECT_EQ(dungeon::map_next_discovery(0), 2);
  gamedata::state().level_intro_unlock[0][2] = 0;
  EXPECT_EQ(dungeon::map_next_discovery(0), -1);
  // This reads 0 although the mark was set to 1 before the entry, so nothing is left pending for
  // an area without a place.
  EXPECT_EQ(gamedata::level_intro_pending(0, 10), 0);
  EXPECT_EQ(gamedata::level_intro_pending(0, 11), 0);
}

TEST_P(MapPlaces, AButtonIsDrawnWhereItsPlaceIsSeen) {
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "t", plat::Drawing::Pixman});
  rt.set_gfx(backend.gfx());
  enter_map(0);
  show_buttons();
  frames(1);
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  ASSERT_TRUE(backend.gfx()->read_output(out, w, h));
  const std::string png = testenv::fresh_dir("map_buttons") + "shot.png";
  ASSERT_TRUE(plat::image_write_png(png, out, w, h));
  // The backend is local to this test while the runtime belongs to the fixture, so the runtime
  // must let go of its gfx before the backend is destroyed.
  rt.set_gfx(nullptr);
  plat::assets_release_gpu();
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(png));
  // No frame has run since the picture was taken, so the button's GUI position still matches what
  // was drawn.
  const BotonMap* b = button_of(1);
  ASSERT_NE(b, nullptr);
  // The pin's ring, right of its centre, where the button says it is.
  EXPECT_TRUE(testshot::shows_face(shot, {"spr_map_button", 0, b->gui_x, b->gui_y, 0.5, 0.5}, 13, -4.5, 24));
}

// The values are frames per second. A step that counted frames instead of units would pass at one
// rate and fail at the other.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, MapPlaces, ::testing::Values(60, 20));

}  // namespace
