/*
 * Moves a monster from cell to cell and turns contact with the walker into a battle. The step
 * event chooses a free direction and sets the destination, which on_end_step then approaches
 * before testing for contact. Contact stops the walker and the monsters, fills the battle
 * handover, creates the battle's starting instance and sends this monster running at the walker
 * until run_at_walker ends the run. The enemy grid follows the destination, not the drawn
 * position.
 */
#include "dungeon/floor_monster.h"

#include <cmath>
#include <string>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_figures.h"
#include "dungeon/uniform_pick.h"
#include "frame/boton.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"

namespace dungeon {

namespace {

// Indexed by facing / 90, so the order must stay right, up, left, down.
constexpr const char* kFigureNames[4] = {"spr_monster_walk_right", "spr_monster_walk_up", "spr_monster_walk_left",
                                         "spr_monster_walk_down"};
constexpr double kFeetBelowCentre = 12;
// The first choice of a step: the current facing seven times in eleven,
// each main facing once.
constexpr int kChoiceEntries = 11;
// Picks 0 to 6 keep the facing and 7 to 10 give 0, 90, 180 and 270, so the current facing has 8
// chances in 11 overall.
constexpr int kKeepFacingEntries = 7;

int wrap_facing(int d) { return ((d % 360) + 360) % 360; }

// The smallest angle between two directions, 0 to 180 degrees.
double angle_between(double a, double b) {
  // Directions 350 and 10 differ by 340 here, which the next line turns into 20.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

void DO_Monster::on_create() {
  DO_DungeonElement::on_create();
  dest_x_ = x;
  dest_y_ = y;
  direction = random_facing();
}

void DO_Monster::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  if (n == kStepEvent) take_step();
}

// Tries four facings a quarter turn apart: first 90 with sense -90 gives 90, 0, 270, 180. The
// result is -1 when all are blocked.
int monster_step_facing(int first, int sense, const std::function<bool(int facing)>& blocked) {
  for (int turns = 0; turns < 4; ++turns) {
    const int facing = wrap_facing(first + turns * sense);
    if (!blocked(facing)) return facing;
  }
  return -1;
}

void DO_Monster::take_step() {
  plat::Random& rng = plat::rules_random();
  const int pick = uniform_index(kChoiceEntries, rng);
  const int first = pick < kKeepFacingEntries ? main_facing(direction) : (pick - kKeepFacingEntries) * 90;
  const int sense = uniform_index(2, rng) == 0 ? 90 : -90;
  CTRL_Dungeon* ctrl = dungeon_controller();
  const int facing = monster_step_facing(
      first, sense, [&](int f) { return ctrl && ctrl->monster_blocked(dest_x_, dest_y_, f); });
  // A monster shut in on all sides keeps its cell, its mark and its facing.
  if (facing < 0) return;
  const StepVector v = step_vector(facing);
  direction = facing;
  // The mark moves as the step begins, while the figure still has the whole cell to cross.
  if (ctrl) ctrl->set_enemy(grid_cell_at(dest_x_, dest_y_), 0);
  dest_x_ += v.x * kCellPixels;
  dest_y_ += v.y * kCellPixels;
  if (ctrl) ctrl->set_enemy(grid_cell_at(dest_x_, dest_y_), 1);
  step_x = v.x;
  step_y = v.y;
  doMove = 1;
}

void DO_Monster::on_step() {
  DO_DungeonElement::on_step();
  depth = floor_depth(y);
  image_speed = kFigureSpeed * frame::state().sys_speed;
  if (gotochara) run_at_walker();
}

// Steps advance after every figure's step handler, so a monster moves in
// the very frame the walker starts a step, whatever their creation order.
void DO_Monster::on_end_step() {
  advance();
  const objDungeonChara* walker = dungeon_walker();
  // toDie lets a monster touch only once, and touch() clears move_enabled, so a second monster
  // overlapping in the same frame starts no other battle.
  if (!toDie && walker && walker->move_enabled && floor_shapes_overlap(x, y, walker->x, walker->y)) touch();
  DO_DungeonElement::on_end_step();
}

void DO_Monster::advance() {
  if (!doMove) return;
  const double px = step_pixels();
  x += step_x * px;
  y += step_y * px;
  if (!step_reached(dest_x_ - x, dest_y_ - y, step_x, step_y)) return;
  // Snapping to the destination drops any overshoot, so errors do not add up over many steps.
  x = dest_x_;
  y = dest_y_;
  doMove = 0;
}

// Uses the walker unchecked; on_end_step calls this only when there is one.
void DO_Monster::touch() {
  toDie = 1;
  frame::tutorials_close_all();
  objDungeonChara* walker = dungeon_walker();
  walker->stop = 1;
  walker->move_enabled = 0;
  frame::State& fs = frame::state();
  fs.dg_monster_destroy = map_id;
  startup::battle_handover().dg_chara_status_change = -1;
  fs.dg_festival_event_id = -1;
  fs.dg_festival_id = -1;
  frame::dismiss_buttons();
  fill_handover();
  dest_x_ = walker->dest_x_;
  dest_y_ = walker->dest_y_;
  // Includes this monster: with doMove at 0, advance() no longer moves it and the run depends on
  // direction and speed alone.
  plat::rt().each<DO_Monster>([](DO_Monster& m) { m.doMove = 0; });
  if (!plat::rt().create_named(startup::kKindBattlePrepare, 0, 0))
    plat::log_line(std::string("the battle cannot start: ") + startup::kKindBattlePrepare + " is not registered");
  gotochara = 1;
  direction = point_direction(x, y, walker->x, walker->y);
  speed = kRunSpeed * fs.sys_speed;
}

void DO_Monster::fill_handover() const {
  startup::BattleHandover& h = startup::battle_handover();
  h.battle_kind = startup::kBattleWildMonster;
  h.axu_battle_bg = 0;
  h.battle_flee_enabled = 1;
  std::vector<startup::HandoverEnemy> enemies;
  for (int k = 0; k < team_members && k < kMaxMembers; ++k)
    enemies.push_back({startup::kEnemyZorlet, valueKind[k], valueStage[k], valueVersion[k], valueLevel[k], valueCrystal[k]});
  startup::handover_set_enemies(enemies);
  std::vector<startup::HandoverReward> rewards;
  // A vector shorter than reward_items yields 0 for the absent entries instead of reading past its
  // end.
  const auto entry = [](const std::vector<int>& v, int k) { return k < static_cast<int>(v.size()) ? v[k] : 0; };
  for (int k = 0; k < reward_items; ++k)
    rewards.push_back({entry(reward_item_kind, k), entry(reward_item, k), static_cast<double>(entry(reward_item_amount, k)),
                       entry(reward_item_version, k)});
  startup::handover_set_rewards(rewards);
}

void DO_Monster::run_at_walker() {
  const objDungeonChara* walker = dungeon_walker();
  if (!walker) return;
  const double to_walker = point_direction(x, y, walker->x, walker->y);
  // An angle above 90 means the walker now lies behind the monster, which ends the run even if one
  // frame's movement jumped across the stop distance.
  if (std::hypot(walker->x - x, walker->y - y) < kRunStopDistance || angle_between(to_walker, direction) > 90) {
    speed = 0;
    gotochara = 0;
  }
}

const char* DO_Monster::figure_name() const { return kFigureNames[main_facing(direction) / 90]; }

void DO_Monster::on_draw() {
  // Positions are rounded to whole pixels except during the run, which is drawn at its exact
  // position.
  const double px = gotochara ? x : plat::round_half_even(x);
  const double feet = (gotochara ? y : plat::round_half_even(y)) + kFeetBelowCentre;
  plat::draw::sprite(plat::sprite(figure_name()), image_index, px, feet, 1, 1, 0, 0xFFFFFF, image_alpha);
}

}  // namespace dungeon
