/*
 * Runs the stairs, the special rock and the chromacrystal, which the walker uses by arriving on a
 * cell. Rock and crystal surround themselves with invisible action cells; arrive_at_action_cell
 * finds the cell or stairs at a point and sends it the arrival event, which passes a command to
 * the floor's controller. The controller's show_stair flag keeps a command from being repeated. A
 * fixture holds the ids of its cells and removes them once it is spent or broken.
 */
#include "dungeon/floor_fixtures.h"

#include <algorithm>
#include <cmath>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_bookkeeping.h"
#include "dungeon/floor_grid.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The sound of a breaking crystal.
constexpr int kSoundBreak = 30;
// Where the shards start, from the crystal's centre (room pixels).
constexpr double kShardStarts[DO_Chromacrystal::kShards][2] = {{-12, -20}, {12, -20}, {-12, 4}, {12, 4},
                                                               {-6, -8},   {6, -8},   {0, -14}, {0, -2}};
// How far a shard's course strays from straight outwards, and its speeds.
constexpr double kShardSpread = 30;
constexpr double kShardSpeedMin = 2;
constexpr double kShardSpeedMax = 4;
// The neighbours of a cell in the order fixtures keep their cells.
constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Compares grid cells and not pixels, so two objects a few pixels apart in one cell still match.
bool same_cell(const plat::Instance& a, const plat::Instance& b) {
  const Cell ca = grid_cell_at(a.x, a.y), cb = grid_cell_at(b.x, b.y);
  return ca == cb;
}

double fade_step() { return DO_DungeonElement::kFadeSpeed * frame::state().sys_speed; }

}  // namespace

void DO_Stairs::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_stairs");
}

void DO_Stairs::on_user_event(int n) {
  DO_SeenElement::on_user_event(n);
  if (n != kArrivalEvent) return;
  CTRL_Dungeon* ctrl = dungeon_controller();
  // While show_stair is set, further arrivals send nothing.
  if (!ctrl || ctrl->show_stair) return;
  ctrl->send_command("mnDisplayUP");
  ctrl->show_stair = 1;
}

bool DO_Stairs::counted_here() const { return !in_shrine_room(); }

void DO_Stairs::note_seen() {
  minimap_count_add(x, y, "stairs", 1);
  // Unlike the count of the screen, this is a mark for the whole floor: it is set to 1, not added
  // to.
  frame::zl_map_add(gamedata::state().minimap_data, "stairs_found", 1);
}

void DO_ActionAsk::on_create() {
  DO_DungeonElement::on_create();
  visible = false;
  // The check waits for the alarm, so stairs created after this cell but before it fires are still
  // found.
  alarm[kStairsCheckTimer] = 1;
}

void DO_ActionAsk::on_alarm(int timer) {
  if (timer != kStairsCheckTimer) return;
  const DO_Stairs* stairs = plat::rt().first<DO_Stairs>();
  // Stairs and action cells both answer an arrival, and only the first one found gets it. Removing
  // the cell leaves the stairs as the one that answers.
  if (stairs && same_cell(*this, *stairs)) plat::rt().destroy(this);
}

void DO_ActionAsk::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  if (n != kArrivalEvent) return;
  CTRL_Dungeon* ctrl = dungeon_controller();
  // A set flag blocks only the cell that spoke last. Stepping from one action cell straight to
  // another still sends the new cell's command, while arriving again on the same one does not.
  if (!ctrl || (ctrl->show_stair && ctrl->last_actionAsk_id == id)) return;
  ctrl->send_command(myValueReturn, id);
  ctrl->show_stair = 1;
  ctrl->last_actionAsk_id = id;
}

void DO_ActionAsk::set_field(const std::string& name, const plat::Value& value) {
  if (name == "myValueReturn") myValueReturn = value.str();
}

ActionCells put_action_cells(const plat::Instance& owner, const std::string& command) {
  ActionCells cells{};
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // The cells lie one cell to the right, left, below and above the owner, in that order.
    auto* cell = plat::rt().create<DO_ActionAsk>(owner.x + kNeighbours[k][0] * kCellPixels,
                                                 owner.y + kNeighbours[k][1] * kCellPixels);
    cell->myValueReturn = command;
    cell->who_npc = owner.id;
    cells[k] = cell->id;
  }
  return cells;
}

void remove_action_cells(ActionCells& cells) {
  for (plat::InstanceId& c : cells) {
    // A cell may already be gone, having destroyed itself on the stairs, so its id is looked up
    // first.
    if (plat::Instance* cell = plat::rt().find(c)) plat::rt().destroy(cell);
    c = plat::kNoone;
  }
}

bool arrive_at_action_cell(double x, double y) {
  const Cell at = grid_cell_at(x, y);
  plat::Instance* found = nullptr;
  plat::rt().each<DO_DungeonElement>([&](DO_DungeonElement& e) {
    const bool cell_kind = dynamic_cast<DO_ActionAsk*>(&e) || dynamic_cast<DO_Stairs*>(&e);
    // The walk over the elements cannot stop early, so the test of `found` is what keeps the first
    // match.
    if (!found && cell_kind && grid_cell_at(e.x, e.y) == at) found = &e;
  });
  // Sent after the walk has ended, so the handler does not run in the middle of the iteration.
  if (found) found->on_user_event(kArrivalEvent);
  return found != nullptr;
}

void DO_SpecialRock::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_special_rock");
  alarm[kCellsTimer] = 1;
}

void DO_SpecialRock::on_alarm(int timer) {
  // `enabled` is read when the alarm fires and not at creation, so a rock spent before then never
  // gets any cells.
  if (timer == kCellsTimer && enabled) act_b_ = put_action_cells(*this, "mnRockEnable");
}

void DO_SpecialRock::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  if (n != kSpentEvent) return;
  enabled = 0;
  remove_action_cells(act_b_);
}

void DO_SpecialRock::on_draw() {
  image_index = enabled ? 0 : 1;
  draw_on_cell();
}

void DO_Chromacrystal::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_chromacrystal");
  alarm[kCellsTimer] = 1;
}

void DO_Chromacrystal::on_alarm(int timer) {
  if (timer == kCellsTimer) act_b_ = put_action_cells(*this, "mnRockChip");
}

void DO_Chromacrystal::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  // Only a standing crystal starts to break; a second request neither restarts the wait nor
  // repeats the burst.
  if (n != kBreakEvent || phase_ != Phase::Standing) return;
  phase_ = Phase::Waiting;
  wait_ = kBreakDelay;
}

// Carries the break through its phases: Waiting counts down to the burst, Fading is left to
// on_end_step, and Gone, set by vanish, ends the object on its next step. The closing command
// therefore goes out only after the cell is free and the keys are erased.
void DO_Chromacrystal::on_step() {
  DO_DungeonElement::on_step();
  image_speed = kGlowSpeed * frame::state().sys_speed;
  if (phase_ == Phase::Waiting) {
    // Counted in units of sys_speed, so the delay follows the game's speed.
    wait_ -= frame::state().sys_speed;
    if (wait_ <= 0) burst();
  } else if (phase_ == Phase::Gone) {
    if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->send_command("mnZLClose");
    plat::rt().destroy(this);
  }
}

// Its own fade belongs to the break: the element's fading is left out.
void DO_Chromacrystal::on_end_step() {
  if (phase_ != Phase::Fading) return;
  image_alpha = std::max(0.0, image_alpha - fade_step());
  // Taking 0.1 from 1 ten times leaves about 1.4e-16 instead of 0; without the tolerance the
  // crystal would linger for another step.
  if (image_alpha < 1e-9) vanish();
}

void DO_Chromacrystal::burst() {
  phase_ = Phase::Fading;
  plat::Random& r = plat::looks_random();
  for (const auto& start : kShardStarts) {
    auto* shard = plat::rt().create<objCrystalParticleDungeon>(x + start[0], y + start[1]);
    // Room y grows downwards while directions turn counter-clockwise, hence the minus. The start
    // (12, -20) gives about 59 degrees, up and to the right, and the spread then makes it 29 to
    // 89.
    const double outwards = std::atan2(-start[1], start[0]) * 180 / kPi;
    shard->direction = outwards + r.real(2 * kShardSpread) - kShardSpread;
    // 2 plus a draw of up to 2 gives a speed from 2 to 4.
    shard->speed = kShardSpeedMin + r.real(kShardSpeedMax - kShardSpeedMin);
  }
  frame::sfx_play(kSoundBreak);
}

void DO_Chromacrystal::vanish() {
  image_alpha = 0;
  phase_ = Phase::Gone;
  // Opens the crystal's cell to walking.
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->set_move(grid_cell_at(x, y), kCellFree);
  // With these keys gone, the objects record no longer holds this crystal; number 2 loses
  // "chroma_2_x", "chroma_2_y" and "chroma_2_seed".
  erase_object_keys("chroma", map_id, {"_x", "_y", "_seed"});
  remove_action_cells(act_b_);
}

void objCrystalParticleDungeon::on_create() {
  sprite_index = plat::sprite("spr_crystal_shard");
  image_speed = 0;
  // In front of the crystal it leaves.
  depth = floor_depth(y) - 0.01;
}

void objCrystalParticleDungeon::on_step() {
  // The speed shrinks by a factor and the opacity by a fixed amount, so the fade alone decides how
  // long a shard lasts: about 1 / kFade steps from full opacity.
  speed *= kSlowdown;
  image_alpha = std::max(0.0, image_alpha - kFade);
  if (image_alpha <= 0) plat::rt().destroy(this);
}

}  // namespace dungeon
