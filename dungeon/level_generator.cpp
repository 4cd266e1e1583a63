/*
 * Builds or restores a dungeon floor as a chain of alarms: a stage does its share of work, then
 * arms the alarm of the next, so frames pass in between. Generation runs from sizing through
 * stamping, linking, population and coins to writing two files; restoring reads the tile file,
 * loads the objects file and rebuilds the objects kind by kind. Both routes meet in arm_completion
 * and end in complete. They share the objects map and the minimap held in global state, while the
 * build, writer and reader exist just for the stages that use them.
 */
#include "dungeon/level_generator.h"

#include <string>
#include <utility>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/dungeon_save.h"
#include "dungeon/floor_entry.h"
#include "dungeon/floor_files.h"
#include "dungeon/floor_makers.h"
#include "dungeon/floor_rebuild.h"
#include "dungeon/floor_records.h"
#include "dungeon/hooks.h"
#include "dungeon/map_rooms.h"
#include "dungeon/map_unlock.h"
#include "dungeon/objects_file.h"
#include "dungeon/room_adjust.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/graphic_loader.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/async_file.h"
#include "platform/containers.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/hooks.h"
#include "startup/rooms.h"
#include "startup/save_failed_notice.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace dungeon {

namespace {

// The floor images the pre-loader draws behind the cover.
constexpr const char* kPreloadImages[] = {"spr_do_coin", "spr_do_chest", "spr_do_stairs"};
// The floor below the deeper areas: completing a floor past it opens area 2.
constexpr int kUnlockFloor = 6;
constexpr int kUnlockWorld = 0;
constexpr int kUnlockArea = 2;
// The kind of the battle transition: a floor whose battle has already
// begun does not start play.
constexpr const char* kBattleTransitionKind = "objBattlePrepare";
// The frame timer with which a chest, egg or the stairs checks whether it
// is in view.
constexpr int kSightingTimer = 10;

// The rescuer plan, stamping, linking, population and coins all draw from this one generator,
// which start_floor reseeds. Adding or removing a draw in one stage therefore shifts the results
// of the stages after it.
plat::Random& rng() { return plat::rules_random(); }

// A fresh, empty minimap record for the floor being entered.
void empty_minimap() {
  // Bound by reference so that a newly created handle lands in the shared state. A map that
  // already exists is cleared and keeps its handle, so none is left behind from floor to floor.
  int& minimap = gamedata::state().minimap_data;
  if (plat::KeyedMap* m = plat::map_get(minimap)) {
    m->clear();
    return;
  }
  minimap = plat::map_create();
}

// The room tile of a floor tile (its set by number).
plat::Tile room_tile(int set, int left, int top, int width, int height, double x, double y, double depth) {
  // x and y are pixels. lay_room_tiles passes a grid tile's own position, while read_tiles
  // multiplies the stored column and row by kCellPixels first.
  plat::Tile t;
  const char* image = frame::tileset_name(set);
  // tileset_name may give null for a set number; the tile then carries an empty image name instead
  // of a null pointer.
  t.image = image ? image : "";
  t.left = left;
  t.top = top;
  t.width = width;
  t.height = height;
  t.x = x;
  t.y = y;
  t.depth = depth;
  return t;
}

void preload_floor_images() {
  auto* loader = plat::rt().create<frame::objGraphicLoader>(0, 0);
  for (const char* name : kPreloadImages)
    if (const plat::Sprite* s = plat::sprite(name)) loader->sprite.push_back(s);
  // Counts the sprites that were found, not the names asked for: if one of the three were missing,
  // this would be 2.
  loader->sprites = static_cast<int>(loader->sprite.size());
}

bool battle_transition_running() {
  bool found = false;
  plat::rt().each<plat::Instance>([&found](plat::Instance& i) {
    if (std::string(i.kind_name()) == kBattleTransitionKind) found = true;
  });
  return found;
}

// Makes the objects population placed, in its order.
void spawn_population(const FloorPopulation& pop) {
  // The walker and the stairs are planned as cells and need converting to the pixel centre; the
  // other objects carry a finished record. The number passed with a record is its position in its
  // list.
  if (pop.walker) spawn_walker(FloorGrid::cell_centre(*pop.walker));
  for (size_t n = 0; n < pop.rescuers.size(); ++n) spawn_rescuer(static_cast<int>(n), pop.rescuers[n].record);
  if (pop.rock) spawn_rock(pop.rock->record);
  for (size_t n = 0; n < pop.chests.size(); ++n) spawn_chest(static_cast<int>(n), pop.chests[n].record);
  for (size_t n = 0; n < pop.eggs.size(); ++n) spawn_egg(static_cast<int>(n), pop.eggs[n].record);
  for (size_t n = 0; n < pop.monsters.size(); ++n) spawn_monster(static_cast<int>(n), pop.monsters[n].record);
  for (size_t n = 0; n < pop.crystals.size(); ++n) spawn_crystal(static_cast<int>(n), pop.crystals[n].record);
  if (pop.stairs) spawn_stairs(FloorGrid::cell_centre(*pop.stairs));
}

// Chests, eggs and the stairs start counting as seen once the floor is
// ready, each checking the view on the next frame.
void arm_sightings() {
  const auto arm = [](DO_DungeonElement& e) {
    e.enabled_add = 1;
    e.alarm[kSightingTimer] = 1;
  };
  plat::Runtime& rt = plat::rt();
  rt.each<DO_Chest>(arm);
  rt.each<DO_Egg>(arm);
  rt.each<DO_Stairs>(arm);
}

// Slots can be empty, so the size of the vector is not the number of objects: a chest, an empty
// slot and another chest count as 2.
template <class T>
int present(const std::vector<std::optional<T>>& slots) {
  int n = 0;
  for (const auto& s : slots) n += s.has_value() ? 1 : 0;
  return n;
}

// The summary the state dump shows of the floor just handed to play.
void fill_floor_summary(const char* source) {
  gamedata::FloorSummary& f = gamedata::state().floor_summary;
  // The object counts come from the stored records, not from live instances, so they read the same
  // way after a restore and after a generation.
  const FloorRecords r = read_floor_records(state().dungeon_objects_map);
  const int minimap = gamedata::state().minimap_data;
  f.source = source;
  f.screens_w = frame::zl_map_find_whole(minimap, "w_rooms", 0);
  f.screens_h = frame::zl_map_find_whole(minimap, "h_rooms", 0);
  f.links = frame::zl_map_find_whole(minimap, "n_links", 0);
  const CTRL_Dungeon* ctrl = dungeon_controller();
  f.cells_w = ctrl ? ctrl->matrix_w : 0;
  f.cells_h = ctrl ? ctrl->matrix_h : 0;
  f.chests = present(r.chests);
  f.eggs = present(r.eggs);
  f.monsters = present(r.monsters);
  f.rescuers = present(r.rescuers);
  f.crystals = present(r.crystals);
  f.coins = present(r.coins);
  const objDungeonChara* walker = dungeon_walker();
  // Uses the cell the walker is heading for, not the one it is passing through. Without a walker
  // or stairs the default Cell is reported.
  const Cell w = walker ? grid_cell_at(walker->dest_x_, walker->dest_y_) : Cell{};
  const DO_Stairs* stairs = plat::rt().first<DO_Stairs>();
  const Cell st = stairs ? grid_cell_at(stairs->x, stairs->y) : Cell{};
  f.walker_x = w.x;
  f.walker_y = w.y;
  f.stairs_x = st.x;
  f.stairs_y = st.y;
}

}  // namespace

objLevelGenerator::objLevelGenerator() = default;
objLevelGenerator::~objLevelGenerator() = default;

// --- Floor entry -----------------------------------------------------------------

void objLevelGenerator::on_create() {
  alarm[kStartTimer] = 2;
  file_save_id = -1;
  file_load_id = -1;
  tutorial_floor = 0;
  state().event_chest_id = plat::kNoone;
  // Done before either route starts, because the build is later given this map's handle and the
  // summary reads from it.
  empty_minimap();
  startup::battle_handover().dg_chara_status_change_id_act = -1;
  gamedata::state().current_crystal_color = 0;

  dungeon_ = gamedata::state().dungeon_id;
  const FloorEntry entry = floor_entry_progress(dungeon_);
  if (entry.discard_stored_floor) delete_floor_files(dungeon_);
  // Read after floor_entry_progress, so that a floor number changed by that call is the one used
  // for the whole entry.
  floor_ = gamedata::state().dungeon_floor[static_cast<size_t>(dungeon_)];
  if (entry.shrine_id >= 0) {
    // Disarms the start timer set at the top, so no floor is begun while the room changes.
    // Returning here also means that no loading screen or controller is made for a shrine visit.
    alarm[kStartTimer] = -1;
    plat::rt().goto_room(entry.shrine_room);
    return;
  }
  chara_request_done = 0;
  frame::loading_screen_new();
  // The controller has to exist before the start timer fires, since both routes look it up to give
  // it the grid size.
  plat::rt().create<CTRL_Dungeon>(0, 0);
  plat::rt().create<objScreenController>(0, 0);
  preload_floor_images();
}

// The timer numbers do not follow the order of the stages: populating is timer 7, yet it runs
// before the tile header, timer 3.
void objLevelGenerator::on_alarm(int timer) {
  switch (timer) {
    case kStartTimer: start_floor(); break;
    case kStampTimer: stamp(); break;
    case kLinkTimer: link(); break;
    case kPopulateTimer: populate(); break;
    case kCoinTimer: scatter_coins(); break;
    case kTileHeaderTimer: write_tile_header(); break;
    case kTileWriteTimer: write_tiles(); break;
    case kObjectsWriteTimer: write_objects(); break;
    case kTileReadTimer: read_tiles(); break;
    case kRebuildTimer: rebuild_step(); break;
    case kCompletionTimer: complete(); break;
    default: break;
  }
}

void objLevelGenerator::on_async(const plat::AsyncEvent& ev) {
  if (ev.kind == plat::AsyncEvent::Kind::Http) {
    // The pending request is marked by its id, with -1 for none. Testing for 0 or more first keeps
    // an event whose id is -1 from matching while nothing is pending.
    if (ev.id >= 0 && ev.id == static_cast<int64_t>(startup::state().orequest_dungeon_rescuers))
      on_rescuer_answer(ev);
  } else if (ev.kind == plat::AsyncEvent::Kind::FileSave && ev.id == file_save_id) {
    on_objects_saved(ev);
  } else if (ev.kind == plat::AsyncEvent::Kind::FileLoad && ev.id == file_load_id) {
    on_objects_loaded(ev);
  }
}

// --- Generation -------------------------------------------------------------------

void objLevelGenerator::start_floor() {
  rng().reseed_from_clock();
  // After a damaged restore read_tiles deletes the files and arms this stage again; with no tile
  // file left to open, the second pass goes on to generation.
  if (start_restore()) return;
  start_generation();
}

void objLevelGenerator::start_generation() {
  // A restore that broke off in this room has left this at 1, and complete reads it to name the
  // floor's source.
  restoring = 0;
  // An old battle result belongs to another floor.
  startup::battle_handover().dg_chara_status_change = -1;
  frame::state().dg_monster_destroy = -1;
  // The build works on the two shared maps by handle. write_objects encodes those same maps from
  // global state after the build is gone.
  build_ = std::make_unique<FloorBuild>(dungeon_, floor_, state().dungeon_objects_map, gamedata::state().minimap_data);
  // Must come first: the room counts, the tutorial flag and the grid dimensions read below are
  // results of this call.
  build_->size_floor();
  n_rooms_w = build_->size().w;
  n_rooms_h = build_->size().h;
  tutorial_floor = build_->tutorial() ? 1 : 0;
  const FloorGrid& grid = build_->grid();
  plat::rt().set_room_size(grid.room_width() * kCellPixels, grid.room_height() * kCellPixels);
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->set_grid_size(grid.width(), grid.height());
  // Needs the room counts and the tutorial flag stored above, which the rescuer plan takes as
  // input.
  decide_rescuer_request();
  alarm[kStampTimer] = 1;
}

void objLevelGenerator::decide_rescuer_request() {
  chara_cache_ = {};
  const bool reachable =
      server_reachable_for_rescuers(plat::http().network_available(), frame::state().rescuer_id);
  plan_ = plan_rescuers(n_rooms_w, n_rooms_h, tutorial_floor == 1, reachable, gamedata::state().game_npcs, rng());
  ff_n_npc_to_gen = plan_.count;
  // Set to done first and taken back only when a request has really gone out, so the early returns
  // below never leave populate waiting for an answer.
  chara_request_done = 1;
  if (!plan_.ask_server) return;
  const auto& send = hooks().get_dungeon_rescuers;
  // A hook that is not set gives -1, the same as an order that could not be sent.
  const int64_t request = send ? send(plan_.amount_asked) : -1;
  // An order that could not be sent is answered at once: NPCs fill in.
  if (request < 0) return;
  startup::state().orequest_dungeon_rescuers = static_cast<double>(request);
  chara_request_done = 0;
}

void objLevelGenerator::on_rescuer_answer(const plat::AsyncEvent& ev) {
  // Clearing the id keeps a later event with the same id from being taken as a second answer.
  startup::state().orequest_dungeon_rescuers = -1;
  // A failed transport (the platform's time-out included) brings none.
  if (ev.ok) chara_cache_ = parse_rescuer_answer(ev.body, plan_.amount_asked);
  chara_request_done = 1;
}

void objLevelGenerator::stamp() {
  build_->stamp(rng());
  // Decor is known as soon as the rooms are stamped, so it is made here; the other objects wait
  // for populate.
  for (const PlacedDecor& d : build_->stamped().decors) spawn_decor(DecorRecord{{d.x, d.y}, d.decor_obj});
  alarm[kLinkTimer] = 1;
}

void objLevelGenerator::link() {
  build_->link(rng());
  frame::bgm_play(frame::kTrackDungeon);
  alarm[kPopulateTimer] = 2;
}

void objLevelGenerator::populate() {
  // Checks again each frame until the rescuer answer has arrived. There is no frame limit here:
  // the wait ends because on_rescuer_answer sets the flag for a failed request too, leaving the
  // cache empty.
  if (chara_request_done == 0) {
    alarm[kPopulateTimer] = 1;
    return;
  }
  const PopulationInputs in = population_inputs_now(floor_, tutorial_floor == 1, ff_n_npc_to_gen, chara_cache_);
  population_ = populate_floor(build_->grid(), build_->stamped(), in, rng());
  // Records go into the shared map before the objects are made, so both exist by the time the
  // floor is handed over.
  write_population(build_->objects(), build_->minimap(), *population_);
  spawn_population(*population_);
  coins_.emplace(population_->coin_seeds, population_->n_coins_to_gen, floor_, coin_festival_now());
  alarm[kCoinTimer] = 1;
}

void objLevelGenerator::scatter_coins() {
  // True means coins are still being scattered, and this stage runs again next frame. What follows
  // happens once, after the last pass.
  if (coins_->run_frame(build_->grid(), rng())) {
    alarm[kCoinTimer] = 1;
    return;
  }
  write_coins(build_->objects(), coins_->coins());
  // Coins are made from the records read back, so a coin's number is its slot in the map. With
  // slots 0 and 2 filled, coins 0 and 2 are made and slot 1 is skipped.
  const FloorRecords laid = read_floor_records(build_->objects());
  for (size_t n = 0; n < laid.coins.size(); ++n)
    if (laid.coins[n]) spawn_coin(static_cast<int>(n), *laid.coins[n]);
  // Has to happen before write_tile_header, which releases the build and its grid.
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->take_grids(build_->grid());
  lay_room_tiles();
  population_.reset();
  coins_.reset();
  if (objDungeonChara* walker = dungeon_walker()) {
    frame::set_camera_object(walker->id);
    frame::set_camera_instant();
  }
  alarm[kTileHeaderTimer] = 2;
}

void objLevelGenerator::lay_room_tiles() {
  plat::Runtime& rt = plat::rt();
  // Removed tiles stay in the grid's list with a flag, so they are filtered out here.
  for (const FloorTile& t : build_->grid().tiles())
    if (!t.removed) rt.tile_add(room_tile(t.set, t.left, t.top, t.width, t.height, t.x, t.y, t.depth));
}

// --- Storing the new floor ----------------------------------------------------------

void objLevelGenerator::write_tile_header() {
  writer_.emplace();
  const plat::Runtime& rt = plat::rt();
  const bool started =
      writer_->start(tile_file_name(dungeon_), rt.room_width(), rt.room_height(), build_->grid().tiles());
  // The writer keeps the lines it writes; the floor's working state goes.
  build_.reset();
  // Tested after the build is released, so the failure route does not keep it either.
  if (!started) {
    storing_failed();
    return;
  }
  alarm[kTileWriteTimer] = 1;
}

void objLevelGenerator::write_tiles() {
  switch (writer_->step()) {
    case TileFileProgress::More: alarm[kTileWriteTimer] = 1; break;
    case TileFileProgress::Done: alarm[kObjectsWriteTimer] = 1; break;
    case TileFileProgress::Failed: storing_failed(); break;
  }
}

void objLevelGenerator::write_objects() {
  writer_.reset();
  // The walker and the stairs enter the map only here; encoding before this call would store a
  // floor without them.
  store_walker_and_stairs(state().dungeon_objects_map);
  std::string bytes = encode_objects_file(state().dungeon_objects_map, gamedata::state().minimap_data,
                                          ObjectsFileEnd::ZeroByte);
  // The save finishes later. on_async recognises its result by this id and passes it to
  // on_objects_saved.
  file_save_id = plat::async_files().save(objects_file_name(dungeon_), std::move(bytes));
}

void objLevelGenerator::on_objects_saved(const plat::AsyncEvent& ev) {
  file_save_id = -1;
  if (!ev.ok) {
    storing_failed();
    return;
  }
  arm_completion();
  // The general save waits until the fate of the floor files is settled: both written here, or
  // both deleted in storing_failed.
  startup::zl_game_save_all();
}

// A floor that could not be stored is still played; its files are gone, so
// the next entry generates it anew, and the player is told as of any save
// that failed.
void objLevelGenerator::storing_failed() {
  writer_.reset();
  delete_floor_files(dungeon_);
  startup::show_save_failed_notice();
  arm_completion();
  startup::zl_game_save_all();
}

void objLevelGenerator::arm_completion() {
  // Unlike the stage timers, which are set in alarm[] and count frames, this delay of 30 is in
  // units and goes through the frame's alarm service. Generation, failed storing and restoring all
  // pass through here to reach complete.
  frame::set_alarm(id, kCompletionTimer, kCompletionDelay, frame::kAlarmEventFamily, kCompletionTimer, "");
}

// --- Restore ------------------------------------------------------------------------

bool objLevelGenerator::start_restore() {
  reader_.emplace();
  if (!reader_->open(tile_file_name(dungeon_))) {
    // Nothing but the reader has been touched so far, so generation can start from a clean state.
    reader_.reset();
    return false;
  }
  restoring = 1;
  plat::rt().set_room_size(reader_->room_width(), reader_->room_height());
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->set_grid_size(reader_->grid_width(), reader_->grid_height());
  // A restored floor asks the server for nothing; its rescuers come from the stored records.
  chara_request_done = 1;
  alarm[kTileReadTimer] = 3;
  return true;
}

void objLevelGenerator::read_tiles() {
  CTRL_Dungeon* ctrl = dungeon_controller();
  plat::Runtime& rt = plat::rt();
  // Each tile line read both draws a tile and blocks the cells under it in the controller's move
  // matrix. Generation instead hands over finished grids with take_grids.
  const TileFileProgress p = reader_->step([&](const TileLine& t) {
    rt.tile_add(room_tile(t.set, t.left, t.top, t.width, t.height, t.col * kCellPixels, t.row * kCellPixels, t.depth));
    if (ctrl) block_cells_under(t, ctrl->matrix_w, ctrl->matrix_h, ctrl->move_matrix);
  });
  if (p == TileFileProgress::More) {
    alarm[kTileReadTimer] = 1;
    return;
  }
  reader_.reset();
  if (p == TileFileProgress::Done && objects_file_exists(dungeon_)) {
    frame::bgm_play(frame::kTrackDungeon);
    // rebuild_step increments before use, so starting from 0 makes kind 1 the first to be rebuilt.
    rebuild_kind_ = 0;
    file_load_id = plat::async_files().load(objects_file_name(dungeon_));
    return;
  }
  // A damaged tile file or a lost objects file: the same floor number is
  // generated in this room.
  delete_floor_files(dungeon_);
  // Tiles read before the damage was noticed are already in the room and would otherwise remain
  // beneath the newly generated floor.
  rt.tiles_clear();
  alarm[kStartTimer] = 1;
}

void objLevelGenerator::on_objects_loaded(const plat::AsyncEvent& ev) {
  file_load_id = -1;
  std::optional<DecodedObjects> decoded;
  if (ev.ok) decoded = decode_objects_file(ev.body);
  // The digest is checked before any object is built from the record.
  if (!decoded || !decoded->digest_matches) {
    // A map that was decoded but fails the digest belongs to nobody else yet, so it is destroyed
    // here.
    if (decoded) plat::map_destroy(decoded->objects);
    restore_failed();
    return;
  }
  // The shared state takes over the decoded map; the old one is destroyed first because its handle
  // is about to be overwritten.
  plat::map_destroy(state().dungeon_objects_map);
  state().dungeon_objects_map = decoded->objects;
  records_ = read_floor_records(decoded->objects);
  alarm[kRebuildTimer] = 2;
}

// Rebuilds one kind a frame. If kRebuildSteps were 3, calls one to three would rebuild kinds 1 to
// 3 and the fourth would set the camera and arm the completion.
void objLevelGenerator::rebuild_step() {
  ++rebuild_kind_;
  if (rebuild_kind_ <= kRebuildSteps) {
    rebuild_floor_kind(rebuild_kind_, records_, state().dungeon_objects_map);
    alarm[kRebuildTimer] = 1;
    return;
  }
  if (objDungeonChara* walker = dungeon_walker()) {
    frame::set_camera_object(walker->id);
    frame::set_camera_instant();
  }
  arm_completion();
}

// Both files go and the room is entered again: the same floor number is
// generated there anew.
void objLevelGenerator::restore_failed() {
  // The files must be gone before the room is entered again, or the same broken floor would be
  // tried once more.
  delete_floor_files(dungeon_);
  startup::zl_game_save_all();
  plat::map_destroy(state().dungeon_objects_map);
  state().dungeon_objects_map = -1;
  frame::flush_memory();
  plat::rt().goto_room(kRoomFloor);
}

// --- Completion -----------------------------------------------------------------------

void objLevelGenerator::complete() {
  plat::Runtime& rt = plat::rt();
  // A running battle transition holds back the start event alone; sightings, unlocking, the
  // summary and the fade-out still follow.
  if (!battle_transition_running())
    if (CTRL_Dungeon* ctrl = dungeon_controller()) rt.user_event(ctrl->id, CTRL_Dungeon::kFloorStartEvent);
  arm_sightings();
  // Strictly greater: floor 6 unlocks nothing, floor 7 does.
  if (floor_ > kUnlockFloor) unlock_area(kUnlockWorld, kUnlockArea);
  room_adjust_instances2();
  fill_floor_summary(restoring == 1 ? "restored" : "generated");
  rt.each<frame::objLoadingDisplay>([](frame::objLoadingDisplay& d) { d.fade_out(); });
  // Comes last, since the steps above still use this object's floor number and restore flag.
  rt.destroy(this);
}

// --- The room ---------------------------------------------------------------------------

void register_floor_room() {
  plat::kind_register<objLevelGenerator>();
  startup::hooks().store_floor = [] { dungeon_save(); };
  plat::RoomDef r = startup::screen_room(kRoomFloor, objLevelGenerator::kKindName);
  r.background_color = 0x000000;
  plat::BackgroundLayer& bg = r.backgrounds[0];
  bg.image = "spr_dungeon_backdrop";
  // Tiling both ways lets one image fill the room whatever size the floor turns out to be.
  bg.visible = true;
  bg.htiled = true;
  bg.vtiled = true;
  plat::room_add(std::move(r));
}

}  // namespace dungeon
