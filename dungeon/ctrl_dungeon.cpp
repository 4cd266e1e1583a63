/*
 * Runs a dungeon floor from its creation into play: it prepares a fresh objects record and the
 * banner texts, then takes the floor-start event through growth ceremonies, a waiting rescuer's
 * scene or a menu to reopen, and otherwise shows the buttons. What follows arrives as text
 * commands, which on_user_event turns into member functions through handler_of. The rest keeps the
 * two walk grids, which have to be sized before they hold anything; until then each cell reads
 * free.
 */
#include "dungeon/ctrl_dungeon.h"

#include <cmath>

#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_rescuer.h"
#include "dungeon/hooks.h"
#include "dungeon/state.h"
#include "dungeon/team_growth.h"
#include "frame/fonts.h"
#include "frame/graphic_loader.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/state.h"

namespace dungeon {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The banner at the top right of the GUI and its two lines.
constexpr const char* kBannerImage = "spr_dungeon_banner";
constexpr double kBannerScale = 0.5, kBannerWidth = 280, kBannerInset = 6;
constexpr double kBannerTextInset = 24, kAreaLineY = 16, kFloorLineY = 34;
// The walker's arrival check.
constexpr int kArrivalEvent = 5;

// The cell one step (32 pixels) from a room point in a direction.
Cell cell_ahead(double x, double y, double dir) {
  // Angles run counter-clockwise while room y grows downward, hence the minus below: 90 degrees
  // from y = 100 gives y = 68, one cell up.
  const double r = dir * kPi / 180;
  return grid_cell_at(x + kCellPixels * std::cos(r), y - kCellPixels * std::sin(r));
}

}  // namespace

// Rounds down rather than towards zero, so x = -1 falls in cell -1 before the frame is taken off,
// where a plain cast would put it in cell 0. For x = 100 the column is 3 - kFrameCellsX.
Cell grid_cell_at(double x, double y) {
  return {static_cast<int>(std::floor(x / kCellPixels)) - kFrameCellsX,
          static_cast<int>(std::floor(y / kCellPixels)) - kFrameCellsY};
}

void CTRL_Dungeon::on_create() {
  ok = 0;
  moving = 0;
  startup::battle_handover().current_battle_level_id = -1;
  startup::state().notif_id_to_change_bt = -1;
  startup::state().notif_space_y = 0;
  State& s = state();
  // The earlier record is released before its handle is overwritten. The chest id is reset with
  // it, so the special rock cannot act on an id left from another floor.
  plat::map_destroy(s.dungeon_objects_map);
  s.dungeon_objects_map = plat::map_create();
  s.event_chest_id = plat::kNoone;
  frame::load_graphics(id);
  // The banner and the stairs prompt name the floor as it is now.
  const gamedata::State& gs = gamedata::state();
  // A negative id wraps to a huge number here, so the next line tests the sign as well as the size
  // and falls back to floor 0.
  const auto d = static_cast<std::size_t>(gs.dungeon_id);
  const int floor = gs.dungeon_id >= 0 && d < gs.dungeon_floor.size() ? gs.dungeon_floor[d] : 0;
  const bool shrine = gs.current_shrine_id >= 0;
  area_name = frame::system_string_get("level_name_w0_lv1");
  banner_floor = frame::replace_all(frame::system_string_get(shrine ? "s_shrine_floor" : "s_floor"), "%FLOOR%",
                                    std::to_string(floor));
  // The stairs prompt names the floor above, 8 when standing on 7; the shrine's text is about
  // leaving and gets no number.
  going_up_str = shrine ? frame::system_string_get("s_leave_shrine")
                        : frame::replace_all(frame::system_string_get("s_upstairs"), "%FLOOR%",
                                             std::to_string(floor + 1));
}

void CTRL_Dungeon::on_user_event(int n) {
  if (n == kFloorStartEvent) {
    // Counts the event only: floor_start run again through mnCheckGrow leaves the count alone.
    ++floor_starts;
    floor_start();
    return;
  }
  if (n != kCommandEvent) return;
  // Kept as a copy, since commands sent by the handler overwrite valueReturn while it runs.
  const plat::Value command = valueReturn;
  Handler h = handler_of(command.str());
  if (!h) return;
  (this->*h)();
  // Commands run from inside another leave the one sent from outside as
  // the command of record.
  valueReturn = command;
}

// Second half of the growth loop: the ceremony answers with mnCheckGrow, which leads back to
// floor_start to look for the next member. Delayed commands do not come through here, as delay()
// asks for a custom event.
void CTRL_Dungeon::on_alarm(int timer) {
  if (timer == kGrowthAlarm && hooks().growth_ceremony_open)
    hooks().growth_ceremony_open(id, grow_target, "mnCheckGrow");
}

void CTRL_Dungeon::floor_start() {
  // Every member ready to grow grows first, one ceremony after the other.
  if (hooks().growth_ceremony_open && (grow_target = team_first_ready_to_grow()) >= 0) {
    // Nothing below runs until no member is ready, so two ready members mean three passes through
    // floor_start.
    frame::set_alarm(id, kGrowthAlarm, kGrowthUnits, frame::kAlarmEventFamily, kGrowthAlarm, "");
    return;
  }
  startup::BattleHandover& h = startup::battle_handover();
  objScreenController* stick = movement_stick();
  if (stick) stick->ready = 1;
  // A negative id and an id that finds no rescuer both count as nobody waiting.
  const auto* rescuer = plat::rt().get<DO_Character>(static_cast<plat::InstanceId>(h.dg_chara_status_change_id_act));
  if (h.dg_chara_status_change_id_act < 0 || !rescuer) {
    h.dg_chara_status_change_id_act = -1;
    if (frame::state().dg_zorletMenu_last_return != "none") {
      send_command("mnZorlets");
      return;
    }
    freeze_walker(false);
    send_command("mnMain");
    ok = 1;
    send_command("mnCHCheckEvents");
    return;
  }
  // A rescuer met before a battle or a home visit speaks first.
  const std::string next = h.dg_chara_refuge_return == 1 ? "mnCharacterAfterRefuge" : "mnCharacterAfterBattle";
  // With map_id 3 the command is mnCharacterAfterBattle3, and handler_of drops the 3. The scene
  // finds its rescuer through instance_npc_calling_ instead.
  delay(next + std::to_string(rescuer->map_id), kRescuerUnits);
  h.dg_chara_refuge_return = 0;
  // Has to be set before face_each_other, which looks the rescuer up by it.
  instance_npc_calling_ = rescuer->id;
  h.dg_chara_status_change_id_act = -1;
  face_each_other();
}

// True without a walker as well, so overlays and the world map stay shut when there is nobody to
// freeze.
bool CTRL_Dungeon::walker_mid_step() const {
  const objDungeonChara* w = dungeon_walker();
  return !w || w->doMove == 1;
}

void CTRL_Dungeon::freeze_walker(bool frozen) {
  if (objDungeonChara* w = dungeon_walker()) w->move_enabled = frozen ? 0 : 1;
}

// All delays share one alarm, so a chain such as the special rock's schedules each next step from
// inside the step before it.
void CTRL_Dungeon::delay(const std::string& command, double units) {
  frame::set_alarm(id, kDelayAlarm, units, frame::kCustomEventFamily, kCommandEvent + 10, command);
}

void CTRL_Dungeon::face(plat::InstanceId other) {
  objDungeonChara* w = dungeon_walker();
  const plat::Instance* o = plat::rt().find(other);
  if (!w || !o) return;
  w->direction = facing_towards(w->x, w->y, o->x, o->y);
  w->show_figure(false);
}

void CTRL_Dungeon::face_each_other() {
  auto* rescuer = plat::rt().get<DO_Character>(instance_npc_calling_);
  objDungeonChara* w = dungeon_walker();
  if (!rescuer || !w) return;
  // The qualifier is needed: inside the class the plain name finds the member, which takes no
  // arguments.
  dungeon::face_each_other(*w, *rescuer);
  w->show_figure(false);
}

void CTRL_Dungeon::on_draw_gui() {
  if (info_display != 1) return;
  // On a GUI 800 wide, right is 794, left is 514 and the text starts at 538.
  const double right = plat::rt().gui_width() - kBannerInset;
  const double left = right - kBannerWidth;
  plat::draw::sprite(plat::sprite(kBannerImage), 0, right, 0, kBannerScale, kBannerScale, 0, 0xFFFFFF, 1);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_onbar_color(left + kBannerTextInset, kAreaLineY, area_name, frame::state().palette.color_orange);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_onbar(left + kBannerTextInset, kFloorLineY, banner_floor);
}

void CTRL_Dungeon::set_grid_size(int w, int h) {
  matrix_w = w > 0 ? w : 0;
  matrix_h = h > 0 ? h : 0;
  // Widened before multiplying, so the product is not computed in int. A negative size has become
  // 0 by now and leaves both grids empty.
  const std::size_t cells = static_cast<std::size_t>(matrix_w) * matrix_h;
  move_matrix.assign(cells, kCellFree);
  enemy_move_matrix.assign(cells, kCellFree);
}

void CTRL_Dungeon::take_grids(FloorGrid& grid) {
  set_grid_size(grid.width(), grid.height());
  // Replaces the whole vector, so the floor's matrix must be row by row and width times height
  // long, as index() assumes.
  move_matrix = grid.move_matrix();
  for (int cy = 0; cy < matrix_h; ++cy)
    for (int cx = 0; cx < matrix_w; ++cx) enemy_move_matrix[index({cx, cy})] = grid.enemy_at({cx, cy});
}

uint8_t CTRL_Dungeon::move_at(Cell c) const { return inside(c) ? move_matrix[index(c)] : kCellFree; }
uint8_t CTRL_Dungeon::enemy_at(Cell c) const { return inside(c) ? enemy_move_matrix[index(c)] : kCellFree; }

void CTRL_Dungeon::set_move(Cell c, uint8_t v) {
  if (inside(c)) move_matrix[index(c)] = v;
}

void CTRL_Dungeon::set_enemy(Cell c, uint8_t v) {
  if (inside(c)) enemy_move_matrix[index(c)] = v;
}

bool CTRL_Dungeon::walker_blocked(double x, double y, double dir) const {
  // Leaves the enemy grid out, so a monster ahead does not stop the walker; monster_blocked adds
  // that test.
  const uint8_t v = move_at(cell_ahead(x, y, dir));
  return v == kCellBlocked || v == kCellMarked;
}

bool CTRL_Dungeon::monster_blocked(double x, double y, double dir) const {
  return walker_blocked(x, y, dir) || enemy_at(cell_ahead(x, y, dir)) == 1;
}

CTRL_Dungeon* dungeon_controller() {
  return plat::Runtime::has_current() ? plat::rt().first<CTRL_Dungeon>() : nullptr;
}

}  // namespace dungeon
