#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/driver.h"
#include "bench/headless_game.h"
#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/zorldex_screen.h"
#include "creature_screens/zorlet_list.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_team.h"
#include "dungeon/area_panel.h"
#include "dungeon/ctrl_map.h"
#include "dungeon/map_rooms.h"
#include "dungeon/obj_map_menu.h"
#include "frame/boton.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/zl_board.h"
#include "home/ctrl_refugio.h"
#include "home/inventory_screen.h"
#include "home/obj_refuge_menu.h"
#include "online/festival_screen.h"
#include "online/notification_screen.h"
#include "online/obj_character_info_menu.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/ctrl_init.h"
#include "startup/ctrl_settings_demo.h"
#include "startup/obj_config_menu.h"
#include "startup/rooms.h"
#include "startup/strings_loader.h"

namespace {

constexpr int kBenchStarterKind = 5;

// The game as the headless driver starts it, on a fresh data folder.
void start_headless_game(const std::string& data_dir) { benchgame::start_headless_game(data_dir, 5); }

// Runs frames until `done` holds (at most `limit`).
template <class F>
bool run_until(plat::Runtime& rt, F done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) rt.frame(1.0 / rt.room_speed());
  return done();
}

void run_frames(plat::Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.frame(1.0 / rt.room_speed());
}

// A frame of the first notice of the warnings screen of a first run.
void BM_WarningsScreenFrame(benchmark::State& state) {
  start_headless_game("/tmp/zorlets-bench-warnings/");
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.set_deterministic(true);
  rt.start_room(app::first_room());
  if (!run_until(rt, [&] { return rt.room_name() == startup::kRoomWarnings; }, 600)) {
    state.SkipWithError("the warnings screen never showed");
    return;
  }
  run_frames(rt, 200);  // the first notice fully shown
  for (auto _ : state) rt.frame(1.0 / rt.room_speed());
  plat::assets_release_gpu();
}
BENCHMARK(BM_WarningsScreenFrame)->Unit(benchmark::kMillisecond);

// The owner of the name keyboard on the busiest screen of the widgets.
class objKeyboardScreen : public frame::Owner, public frame::KeyboardOwner {
 public:
  ZL_KIND(objKeyboardScreen)
  void on_create() override {
    auto* board = plat::rt().create<frame::ZLBoard>(0, 0);
    board->myCTRL = id;
    board->valueToReturn = "mnNamed";
  }
};

// A frame of the name keyboard, fully shown over a room with the status
// bar: the widget screen that draws the most (34 keys, texts, buttons).
void BM_NameKeyboardFrame(benchmark::State& state) {
  start_headless_game("/tmp/zorlets-bench-keyboard/");
  frame::reset_state();
  plat::kind_register<objKeyboardScreen>();
  plat::RoomDef r;
  r.name = "rmBenchKeyboard";
  r.width = 854;
  r.height = 240;
  r.background_color = 0x1E3A5F;
  r.instances = {plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}},
                 plat::PlacedInstance{"objMenuBar", 0, 0, 1, 1, 0, {}},
                 plat::PlacedInstance{"objKeyboardScreen", 0, 0, 1, 1, 0, {}}};
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.set_deterministic(true);
  rt.start_room(r.name);
  rt.create<startup::objSystemStringsLoader>(0, 0);
  auto* board = rt.first<frame::ZLBoard>();
  if (!board || !run_until(rt, [&] { return board->ok == 1; }, 400)) {
    state.SkipWithError("the keyboard never showed");
    return;
  }
  run_frames(rt, 60);
  for (auto _ : state) rt.frame(1.0 / rt.room_speed());
  plat::assets_release_gpu();
}
BENCHMARK(BM_NameKeyboardFrame)->Unit(benchmark::kMillisecond);

// A room of the game entered straight, headless, on a game as start-up
// leaves it; false when `shown` never holds.
template <class F>
bool enter_room(plat::Runtime& rt, const char* room, F shown, int limit) {
  rt.set_deterministic(true);
  rt.start_room(room);
  return run_until(rt, shown, limit);
}

// A frame of the introduction's scene while the leader talks: the leader,
// six Zorlet figures, the backdrop, 30 sparkle emitters and the talk box.
void BM_IntroductionSceneFrame(benchmark::State& state) {
  start_headless_game("/tmp/zorlets-bench-intro/");
  startup::reset_and_prepare_saved_game();
  startup::new_game();
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.create<startup::objSystemStringsLoader>(0, 0);
  if (!enter_room(rt, startup::kRoomFirstTime, [&] { return rt.count<frame::objBasicDialog>() > 0; }, 600)) {
    state.SkipWithError("the introduction never talked");
    return;
  }
  run_frames(rt, 120);
  for (auto _ : state) rt.frame(1.0 / rt.room_speed());
  plat::assets_release_gpu();
}
BENCHMARK(BM_IntroductionSceneFrame)->Unit(benchmark::kMillisecond);

// A frame of the settings screen, open with its six tiles.
void BM_SettingsScreenFrame(benchmark::State& state) {
  start_headless_game("/tmp/zorlets-bench-settings/");
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  if (!enter_room(rt, startup::kRoomSettingsDemo, [&] { return rt.count<frame::Boton>() > 0; }, 600)) {
    state.SkipWithError("the settings room never showed its button");
    return;
  }
  rt.first<startup::CTRL_SettingsDemo>()->send_command("mnSettings");
  if (!run_until(rt, [&] { auto* m = rt.first<startup::objConfigMenu>(); return m && m->ok == 1; }, 300)) {
    state.SkipWithError("the settings never opened");
    return;
  }
  run_frames(rt, 30);
  for (auto _ : state) rt.frame(1.0 / rt.room_speed());
  plat::assets_release_gpu();
}
BENCHMARK(BM_SettingsScreenFrame)->Unit(benchmark::kMillisecond);

// A new game whose team is one hatched starter, as the introduction leaves
// it once the egg has hatched, so the home shows its four buttons.
void hatched_new_game() {
  startup::reset_and_prepare_saved_game();
  startup::new_game();
  creatures::zorlet_new(plat::Value(kBenchStarterKind), plat::Value(0));
  auto& cr = creatures::state();
  cr.team_zorlets = 1;
  cr.team_zorlet[0] = 0;
  for (int id : creatures::team_ids()) creatures::zorlet_grow(id);
}

// True once the overlay of kind T is up and takes input.
template <class T>
bool overlay_up(plat::Runtime& rt) {
  const T* o = rt.first<T>();
  return o && o->ok == 1;
}

// A screen of the home or the world map: the room entered on a hatched new
// game, then, when `open` is given, an overlay opened over its controller;
// frames are measured once it is up.
template <class Controller, class Overlay>
void screen_frames(benchmark::State& state, const char* data_dir, const char* room,
                   plat::InstanceId (*open)(plat::InstanceId controller)) {
  start_headless_game(data_dir);
  hatched_new_game();
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.create<startup::objSystemStringsLoader>(0, 0);
  if (!enter_room(rt, room, [&] { return overlay_up<Controller>(rt); }, 900)) {
    state.SkipWithError("the room never reached its main state");
    return;
  }
  if (open) {
    open(rt.first<Controller>()->id);
    if (!run_until(rt, [&] { return overlay_up<Overlay>(rt); }, 600)) {
      state.SkipWithError("the overlay never opened");
      return;
    }
  }
  run_frames(rt, 60);
  for (auto _ : state) rt.frame(1.0 / rt.room_speed());
  plat::assets_release_gpu();
}

plat::InstanceId open_view(plat::InstanceId home) {
  return creature_screens::zorlet_view_open(home, creatures::team_ids().front())->id;
}
plat::InstanceId open_hub(plat::InstanceId home) { return creature_screens::zorlet_menu_open(home)->id; }
plat::InstanceId open_area_panel(plat::InstanceId map) { return dungeon::area_panel_open(map, 0, 1)->id; }
plat::InstanceId open_map_menu(plat::InstanceId map) { return dungeon::map_menu_open(map)->id; }

// The home with its figure, decoration, backdrops and four buttons.
void BM_HomeFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, home::CTRLRefugio>(state, "/tmp/zorlets-bench-home/", startup::kRoomRefuge,
                                                      nullptr);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

// The detail view of the leader over the home.
void BM_DetailViewFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, creature_screens::ZorletView>(state, "/tmp/zorlets-bench-view/",
                                                                 startup::kRoomRefuge, open_view);
}
BENCHMARK(BM_DetailViewFrame)->Unit(benchmark::kMillisecond);

// The creature hub with its two team tiles and six menu tiles.
void BM_CreatureHubFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, creature_screens::objZorletMenu>(state, "/tmp/zorlets-bench-hub/",
                                                                    startup::kRoomRefuge, open_hub);
}
BENCHMARK(BM_CreatureHubFrame)->Unit(benchmark::kMillisecond);

plat::InstanceId open_list(plat::InstanceId home) { return creature_screens::zorlet_list_open(home)->id; }
plat::InstanceId open_zorldex(plat::InstanceId home) { return creature_screens::zorldex_open(home)->id; }
plat::InstanceId open_home_menu(plat::InstanceId home) { return home::refuge_menu_open(home)->id; }
plat::InstanceId open_items(plat::InstanceId home) { return home::inventory_open(home)->id; }
plat::InstanceId open_inbox(plat::InstanceId home) { return online::notification_screen_open(home)->id; }
plat::InstanceId open_festivals(plat::InstanceId home) { return online::festival_screen_open(home, "mnRestart")->id; }
plat::InstanceId open_own_card(plat::InstanceId home) {
  online::CardOpening o;
  o.owner = home;
  o.chara_id = frame::state().rescuer_id;
  return online::rescuer_card_open(o)->id;
}

// The Zorlet list with its team tiles and grid.
void BM_ZorletListFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, creature_screens::ZorletList>(state, "/tmp/zorlets-bench-list/",
                                                                 startup::kRoomRefuge, open_list);
}
BENCHMARK(BM_ZorletListFrame)->Unit(benchmark::kMillisecond);

// The Zorldex with its slot bar, figure and stat bars.
void BM_ZorldexFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, creature_screens::Zorldex>(state, "/tmp/zorlets-bench-zorldex/",
                                                              startup::kRoomRefuge, open_zorldex);
}
BENCHMARK(BM_ZorldexFrame)->Unit(benchmark::kMillisecond);

// The home menu with its six tiles.
void BM_HomeMenuFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, home::objRefugeMenu>(state, "/tmp/zorlets-bench-homemenu/", startup::kRoomRefuge,
                                                        open_home_menu);
}
BENCHMARK(BM_HomeMenuFrame)->Unit(benchmark::kMillisecond);

// The items screen with its rows and info panel.
void BM_ItemsScreenFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, home::Inventory>(state, "/tmp/zorlets-bench-items/", startup::kRoomRefuge,
                                                    open_items);
}
BENCHMARK(BM_ItemsScreenFrame)->Unit(benchmark::kMillisecond);

// The inbox (empty on a new game: its title, tabs and empty-list text).
void BM_InboxFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, online::NotificationScreen>(state, "/tmp/zorlets-bench-inbox/",
                                                               startup::kRoomRefuge, open_inbox);
}
BENCHMARK(BM_InboxFrame)->Unit(benchmark::kMillisecond);

// The festival screen's list.
void BM_FestivalScreenFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, online::FestivalScreen>(state, "/tmp/zorlets-bench-festivals/",
                                                           startup::kRoomRefuge, open_festivals);
}
BENCHMARK(BM_FestivalScreenFrame)->Unit(benchmark::kMillisecond);

// The player's own rescuer card from local data.
void BM_RescuerCardFrame(benchmark::State& state) {
  screen_frames<home::CTRLRefugio, online::objCharacterInfoMenu>(state, "/tmp/zorlets-bench-card/",
                                                                 startup::kRoomRefuge, open_own_card);
}
BENCHMARK(BM_RescuerCardFrame)->Unit(benchmark::kMillisecond);

// The world map with its places, buttons, avatar, plate and area bar.
void BM_WorldMapFrame(benchmark::State& state) {
  screen_frames<dungeon::CTRLMap, dungeon::CTRLMap>(state, "/tmp/zorlets-bench-map/", dungeon::kRoomMap, nullptr);
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMillisecond);

// The area panel of the first dungeon over the map.
void BM_AreaPanelFrame(benchmark::State& state) {
  screen_frames<dungeon::CTRLMap, dungeon::AreaPanel>(state, "/tmp/zorlets-bench-panel/", dungeon::kRoomMap,
                                                      open_area_panel);
}
BENCHMARK(BM_AreaPanelFrame)->Unit(benchmark::kMillisecond);

// The map menu over the map.
void BM_MapMenuFrame(benchmark::State& state) {
  screen_frames<dungeon::CTRLMap, dungeon::objMapMenu>(state, "/tmp/zorlets-bench-mapmenu/", dungeon::kRoomMap,
                                                       open_map_menu);
}
BENCHMARK(BM_MapMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
