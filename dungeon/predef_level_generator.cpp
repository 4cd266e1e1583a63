/*
 * Turns a ready-made shrine room into a playable floor in stages, each started by an alarm of the
 * one before. It reads the room's tiles, blocks their cells in batches, swaps the markers for real
 * objects and finally starts the floor and lifts the loading screen. The floor controller holds
 * the grid that the stages fill, so it is created first and given its size before any cell is
 * blocked.
 */
#include "dungeon/predef_level_generator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/markers.h"
#include "dungeon/sacred_pillar.h"
#include "dungeon/shrine_walk_tiles.h"
#include "dungeon/state.h"
#include "frame/loading_screen.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "gamedata/hooks.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace dungeon {

namespace {

// Markers stand with their top-left corner on a cell; what is made for
// them stands on that cell's centre.
constexpr double kToCellCentre = kCellPixels / 2.0;

// Frames between the stages.
constexpr int kListDelay = 2;
// If the tiles fit into one batch, the stages wait 2, 1, 1 and 5 frames, so the floor starts 9
// frames after the generator's creation.
constexpr int kStartDelay = 5;

// Calls `make` with the cell centre of each marker of kind T and then destroys the marker, whether
// or not `make` created anything.
template <class T, class F>
void each_marker(F&& make) {
  plat::rt().each<T>([&](T& m) {
    make(m.x + kToCellCentre, m.y + kToCellCentre);
    plat::rt().destroy(&m);
  });
}

// Compares kind names as text, so the battle transition's class need not be known here.
bool battle_transition_exists() {
  bool found = false;
  plat::rt().each<plat::Instance>([&](plat::Instance& i) {
    found = found || std::strcmp(i.kind_name(), startup::kKindBattlePrepare) == 0;
  });
  return found;
}

// Only the span's cells on the grid, however large a tile a room file gives.
void block_span(CTRL_Dungeon& ctrl, const CellSpan& s) {
  // The sum is formed in long long because a huge span could overflow int. A span at x = -1 with w
  // = 3 ends at 2, so only columns 0 and 1 are blocked.
  const int right = std::min<long long>(ctrl.matrix_w, static_cast<long long>(s.x) + s.w);
  const int bottom = std::min<long long>(ctrl.matrix_h, static_cast<long long>(s.y) + s.h);
  for (int cy = std::max(0, s.y); cy < bottom; ++cy)
    for (int cx = std::max(0, s.x); cx < right; ++cx) ctrl.set_move({cx, cy}, kCellBlocked);
}

// The shrine's reward chest: the special chest, open to be taken.
void make_reward_chest(double x, double y, int shrine) {
  DO_Chest* chest = plat::rt().create<DO_Chest>(x, y);
  chest->enabled = 1;
  chest->valueKind = gamedata::shrine_get_rw_kind(shrine);
  chest->value = gamedata::shrine_get_rw_id(shrine);
  chest->valueAmount = gamedata::shrine_get_chest_amount(shrine);
  chest->event_id = gamedata::shrine_get_event_id(shrine);
  chest->refresh_look();
}

// Nothing of a shrine floor is shown on the minimap; the record keeps its id.
void empty_minimap() {
  // A reference, so that the id of a newly made map lands in the shared state when there was none.
  int& minimap = gamedata::state().minimap_data;
  if (plat::KeyedMap* m = plat::map_get(minimap)) m->clear();
  else minimap = plat::map_create();
}

}  // namespace

void objPredefLevelGenerator::on_create() {
  visible = false;
  alarm[kListTimer] = kListDelay;
  state().event_chest_id = plat::kNoone;
  empty_minimap();
  startup::battle_handover().dg_chara_status_change_id_act = -1;
  cover_ = frame::loading_screen_new()->id;
  plat::rt().create<CTRL_Dungeon>(0, 0);
  plat::rt().create<objScreenController>(0, 0);
}

void objPredefLevelGenerator::on_alarm(int timer) {
  switch (timer) {
    case kListTimer: list_tiles(); break;
    case kTileTimer: mark_tiles(); break;
    case kPlaceTimer: place_objects(); break;
    case kStartTimer: start_floor(); break;
    default: break;
  }
}

void objPredefLevelGenerator::list_tiles() {
  plat::Runtime& rt = plat::rt();
  tiles_ = rt.tiles();
  next_tile_ = 0;
  // The room has a frame on both sides of each axis that is not part of the grid, hence twice the
  // frame's cells are taken off.
  if (CTRL_Dungeon* ctrl = dungeon_controller())
    ctrl->set_grid_size((rt.room_width() - 2 * kFrameCellsX * kCellPixels) / kCellPixels,
                        (rt.room_height() - 2 * kFrameCellsY * kCellPixels) / kCellPixels);
  alarm[kTileTimer] = 1;
}

void objPredefLevelGenerator::mark_tiles() {
  CTRL_Dungeon* ctrl = dungeon_controller();
  // The batch ends at the last tile at the latest. `next_tile_` carries the position over to the
  // next alarm.
  const std::size_t end = std::min(tiles_.size(), next_tile_ + kTilesPerRun);
  for (; next_tile_ < end; ++next_tile_)
    if (auto span = shrine_tile_blocked_cells(tiles_[next_tile_]); span && ctrl) block_span(*ctrl, *span);
  // An empty tile list also comes through here and goes straight on to placing.
  if (next_tile_ < tiles_.size()) alarm[kTileTimer] = 1;
  else alarm[kPlaceTimer] = 1;
}

void objPredefLevelGenerator::place_objects() {
  plat::Runtime& rt = plat::rt();
  const int shrine = gamedata::state().current_shrine_id;
  // Stays kNoone in a room without a start marker; the camera is then handed that value.
  plat::InstanceId walker = plat::kNoone;
  if (const DM_Chara* start = rt.first<DM_Chara>())
    walker = rt.create<objDungeonChara>(start->x + kToCellCentre, start->y + kToCellCentre)->id;
  alarm[kStartTimer] = kStartDelay;
  each_marker<DM_Stairs>([&](double x, double y) { rt.create<DO_Stairs>(x, y); });
  // An unset flag reads as 0, so the pillars stay unlit until the shrine's flag is 1.
  const bool prayed = startup::control_var_get(startup::flags::shrine_enabled(shrine), plat::Value(0)).number() == 1;
  CTRL_Dungeon* ctrl = dungeon_controller();
  // Pillars stand in the room themselves and are kept, unlike markers. Their cells are blocked
  // whether lit or not.
  rt.each<objSacredPillar>([&](objSacredPillar& p) {
    if (prayed) p.show_lit();
    if (ctrl) ctrl->set_move(p.cell(), kCellBlocked);
  });
  // Once the shrine's event is done no chest is made, but its marker still goes.
  const bool taken = gamedata::game_event_done(gamedata::shrine_get_event_id(shrine));
  each_marker<DM_Chest>([&](double x, double y) {
    if (!taken) make_reward_chest(x, y, shrine);
  });
  frame::set_camera_object(walker);
  frame::set_camera_instant();
  // Only the first start marker gave a walker; this clears that one and any others.
  rt.each<DM_Chara>([&](DM_Chara& m) { rt.destroy(&m); });
  frame::bgm_play(frame::kTrackShrine);
}

void objPredefLevelGenerator::start_floor() {
  // While a battle transition exists the start event is not sent from here, yet the cover is
  // lifted and the generator goes all the same.
  if (!battle_transition_exists())
    if (CTRL_Dungeon* ctrl = dungeon_controller()) plat::rt().user_event(ctrl->id, CTRL_Dungeon::kFloorStartEvent);
  frame::loading_screen_lift(cover_);
  plat::rt().destroy(this);
}

}  // namespace dungeon
