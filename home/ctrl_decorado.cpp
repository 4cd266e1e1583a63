/*
 * Runs the home's decorating mode and builds the carpets, curtains and pieces of the home on show
 * from its layout record. Button commands arrive through user event 10 and switch between the top
 * level with its five kinds, one kind's bar of storage cells, a hidden bar and the closed mode.
 * The bar's scroll lives in the shared home state as two numbers: holding moves the target
 * temp_pos_list_decor, and each step eases temp_pos_list_decor_real towards it and moves, drops or
 * makes cells to match. A cell held and dragged up out of the bar becomes a piece in the room.
 */
#include "home/ctrl_decorado.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/camera_twin.h"
#include "frame/fonts.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_objects.h"
#include "gamedata/home_styles.h"
#include "gamedata/state.h"
#include "home/obj_decorado_movible.h"
#include "home/state.h"
#include "home/tutorial_gate.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace home {

namespace {

constexpr const char* kCarpetMask = "spr_decor_mask_carpet";
constexpr const char* kDefaultCarpet = "spr_decor_carpet_default";
constexpr const char* kDefaultCurtain = "spr_decor_curtain_default";
constexpr const char* kBarImage = "spr_decor_bar";
constexpr const char* kDeleteIcon = "spr_icon_delete";
constexpr const char* kBackIcon = "spr_icon_back";

// Where the carpet and curtain pictures stand in the room, and their depth.
struct PicturePlace {
  double x, y, depth;
};
constexpr std::array<PicturePlace, 2> kCarpetPlaces = {{{235, 173, 1000}, {371, 137, 10000}}};
constexpr std::array<PicturePlace, 2> kCurtainPlaces = {{{348, 5, 1000}, {526, 5, 1000}}};

// The five kinds of the bar, left to right: their command, cell icon, the
// prefix of their entry cells' commands and the bar's hint (none for the
// kinds that show the active one's name instead).
struct KindLevel {
  const char* command;
  int kind;
  const char* icon;
  const char* prefix;
  const char* hint;
};
constexpr std::array<KindLevel, 5> kKinds = {{
    {"mnCurtain", gamedata::kDecorCurtain, "spr_icon_curtain", "cur", nullptr},
    {"mnCarpet", gamedata::kDecorCarpet, "spr_icon_carpet", "car", nullptr},
    {"mnFurniture", gamedata::kDecorFurniture, "spr_icon_furniture", "fur", "s_decor_furniture_dd"},
    {"mnPlants", gamedata::kDecorPlant, "spr_icon_plant", "pla", "s_decor_plant_dd"},
    {"mnToys", gamedata::kDecorToy, "spr_icon_toy", "toy", "s_decor_item_dd"},
}};
constexpr double kKindCellStep = 64;
constexpr double kKindCellFirstDelay = 3, kKindCellDelayStep = 2;

// The bar's text above the bar, the slide per unit, the hint bubble.
constexpr double kTextRise = 83;
// Both parts of the slide take 10 units: 1 / 0.1 for the alpha and 60 / 6 for the drop.
constexpr double kBarSlideAlpha = 0.1, kBarSlideDrop = 6, kBarDrop = 60;
constexpr double kBarImageWidth = 960, kBarScale = 0.5;
constexpr double kHintInset = 90, kHintY = 300;
constexpr int kHintBubble = 4;
// Cells fade out over a cell's width before the bar's ends and are gone
// past these.
constexpr double kCellsGoneLeft = 100;
constexpr double kCellsMargin = 64;
constexpr double kScrollEase = 0.2;
// The remove zone's line near the top of the screen.
constexpr double kRemoveTextY = 70;
constexpr double kRemoveIconGap = 24;
constexpr double kCloseInset = 40, kCloseY = 440;

const KindLevel* level_of_kind(int kind) {
  for (const KindLevel& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

const KindLevel* level_of_command(const std::string& command) {
  for (const KindLevel& k : kKinds)
    if (command == k.command) return &k;
  return nullptr;
}

// The storage index of an entry cell's command ("fur3" gives 3), -1 when
// it names no cell of this kind.
int entry_index(const std::string& command, const KindLevel& level) {
  const std::string prefix = level.prefix;
  // At most six digits are accepted, which keeps the number within an int. The bare prefix and the
  // blank cells' "none" give -1.
  if (command.size() <= prefix.size() || command.size() > prefix.size() + 6 || command.rfind(prefix, 0) != 0)
    return -1;
  const std::string digits = command.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::atoi(digits.c_str());
}

// The id stored at an index of a kind's storage, -1 past its end.
int stored_id(int kind, int index) {
  const plat::ValueList* list = plat::list_get(gamedata::decor_get_inventory(kind));
  // The -1 of entry_index is caught here as well, so callers can pass its result on and test only
  // the id.
  if (!list || index < 0 || index >= list->size()) return -1;
  return static_cast<int>(list->at(index).number());
}

// The picture of a carpet or curtain id, or the stand-in when the table has none.
const plat::Sprite* picture_of(int kind, int id, const char* stand_in) {
  const plat::Sprite* s = frame::sprite_by_number(gamedata::decor_get_sprite(kind, id));
  return s ? s : plat::sprite(stand_in);
}

plat::InstanceId make_picture(const PicturePlace& at, int kind, int id, const char* stand_in) {
  auto* p = plat::rt().create<objDecoradoEstatico>(at.x, at.y, at.depth);
  p->myKind = kind;
  p->myID = id;
  p->sprite_index = picture_of(kind, id, stand_in);
  // The carpets share one mask, whatever picture they show.
  if (kind == gamedata::kDecorCarpet) p->mask_index = plat::sprite(kCarpetMask);
  return p->id;
}

double f() { return frame::state().sys_speed; }

double gui_w() { return plat::rt().gui_width(); }
double gui_h() { return plat::rt().gui_height(); }
// The middle lies 45 to the right of the screen's own: a width of 960 gives 1050 / 2 = 525.
double bar_centre() { return std::nearbyint((gui_w() + 90) / 2); }

}  // namespace

// A negative visit id means the player is at home, and the player's own layout is read; otherwise
// it is the layout of the rescuer being visited.
int shown_home_record() {
  return startup::state().refuge_visit_id < 0 ? gamedata::state().refuge_decor_map
                                              : startup::state().current_rescuer_refuge;
}

int CTRLDecorado::capacity_for(double width) {
  // Rounds to the nearest count, so room for 9.6 cells counts as 10.
  return static_cast<int>(std::nearbyint((width - kFirstCellX - kCellsMargin) / kCellPitch));
}

double CTRLDecorado::scroll_minimum_for(int entries, int capacity) {
  // With 12 entries and a capacity of 9 the bar may move 4.5 cells to the left. With 5 entries the
  // result is positive, 2.5 cells, and callers cap it at 0 so that a short list doesn't scroll.
  return -std::nearbyint((entries - capacity + 1.5) * kCellPitch);
}

void CTRLDecorado::on_create() {
  ok = 0;
  p_move = 0;
  state().temp_pos_list_decor = 0;
  state().temp_pos_list_decor_real = 0;
  const int record = shown_home_record();
  carpet_id = gamedata::home_layout_carpet(record);
  curtain_id = gamedata::home_layout_curtain(record);
  build_pictures();
  build_pieces(record);
  gamedata::set_refuge_style(gamedata::home_layout_style(record));
}

void CTRLDecorado::build_pictures() {
  for (size_t i = 0; i < kCarpetPlaces.size(); ++i)
    carpets[i] = make_picture(kCarpetPlaces[i], gamedata::kDecorCarpet, carpet_id, kDefaultCarpet);
  for (size_t i = 0; i < kCurtainPlaces.size(); ++i)
    curtains[i] = make_picture(kCurtainPlaces[i], gamedata::kDecorCurtain, curtain_id, kDefaultCurtain);
}

void CTRLDecorado::build_pieces(int record) {
  const int n = gamedata::home_layout_piece_count(record);
  for (int i = 0; i < n; ++i) {
    const gamedata::LayoutPiece piece = gamedata::home_layout_piece(record, i);
    gamedata::decor_create(piece.x, piece.y, piece.kind, piece.id);
  }
}

// Any kind other than the carpet is treated as the curtain, so callers must pass one of the two.
// Both pictures of the kind change together, and the choice goes into the player's own layout map
// at once.
void CTRLDecorado::set_pictures(int kind, int picked) {
  const bool carpet = kind == gamedata::kDecorCarpet;
  for (plat::InstanceId pid : carpet ? carpets : curtains) {
    auto* p = plat::rt().get<objDecoradoEstatico>(pid);
    if (!p) continue;
    p->myID = picked;
    p->sprite_index = picture_of(kind, picked, carpet ? kDefaultCarpet : kDefaultCurtain);
  }
  (carpet ? carpet_id : curtain_id) = picked;
  frame::zl_map_add(gamedata::state().refuge_decor_map, carpet ? "carpet_id" : "curtain_id", picked);
}

// --- Levels ------------------------------------------------------------------------

void CTRLDecorado::on_user_event(int n) {
  if (n != 10) return;
  // The fixed commands are tried first; whatever is left is taken as an entry cell of the current
  // kind, and choose_entry ignores it when it names none.
  const std::string command = valueReturn.str();
  if (command == "mnMain") show_top_level();
  else if (const KindLevel* level = level_of_command(command)) show_kind_level(level->kind, command);
  else if (command == "mnHide") hide_for_piece();
  else if (command == "mnDisplay") {
    remove_zone = 0;
    frame::dismiss_buttons();
    // last_level still holds the level that was open when the bar was hidden, so sending it again
    // rebuilds that level.
    send_command(last_level);
  } else if (command == "mnClose") close_mode();
  else choose_entry(command);
}

void CTRLDecorado::open_hint() { tutorial_bubble_open(kHintBubble, gui_w() - kHintInset, kHintY, 1); }

// With `ready` set, input opens only once the bar is fully in, which on_step watches for. A bar
// that is already in passes that test on the next step.
void CTRLDecorado::slide_bar(int direction, bool ready) {
  bar_direction = direction;
  ready_when_in = ready;
}

void CTRLDecorado::show_top_level() {
  frame::dismiss_buttons();
  open_hint();
  slide_bar(1, true);
  frame::set_onbar(frame::system_string_get("s_refuge_decor"));
  // Input stays shut until the slide ends; on_step then sets both values to 1.
  p_move = 0;
  ok = 0;
  frame::boton_new(id, kCloseInset, kCloseY, 1, plat::sprite(kBackIcon), 1, "mnClose", 1);
  const double cx = bar_centre();
  for (size_t i = 0; i < kKinds.size(); ++i) {
    const KindLevel& k = kKinds[i];
    // The cells spread evenly about the centre, from -128 for the first to 128 for the last, and
    // appear one after another with delays 3, 5, 7, 9 and 11.
    const double offset = kKindCellStep * (static_cast<double>(i) - 2);
    frame::boton_hex_new(id, cx + offset, kCellY, plat::sprite(k.icon), k.command,
                         kKindCellFirstDelay + kKindCellDelayStep * static_cast<double>(i),
                         std::to_string(gamedata::decor_get_inventory_size(k.kind)));
  }
  last_level = "mnMain";
  bar_text = frame::system_string_get("s_decor_menu_tap");
  // Going back to the top level forgets the scroll, so the next kind opens at its first entry.
  state().temp_pos_list_decor = 0;
  state().temp_pos_list_decor_real = 0;
  cells.clear();
  current_kind = -1;
}

void CTRLDecorado::show_kind_level(int kind, const std::string& command) {
  frame::tutorials_close_all();
  frame::dismiss_buttons();
  slide_bar(1, false);
  p_move = 1;
  ok = 1;
  frame::boton_new(id, kCloseInset, kCloseY, 1, plat::sprite(kBackIcon), 1, "mnMain", 1);
  entry_count = std::max(0, gamedata::decor_get_inventory_size(kind));
  cell_capacity = capacity_for(gui_w());
  scroll_minimum = scroll_minimum_for(entry_count, cell_capacity);
  double& target = state().temp_pos_list_decor;
  // The old target is kept but clamped, because the list may have become shorter since a piece was
  // taken out. When scroll_minimum is positive both limits are 0.
  target = std::clamp(target, std::min(scroll_minimum, 0.0), 0.0);
  // Drawn and target positions start equal, so the list opens in place without easing.
  state().temp_pos_list_decor_real = target;
  current_kind = kind;
  cells.clear();
  // Makes build_cells stagger the delays of this first set; cells made later while scrolling get a
  // delay of 1.
  first_build_done = false;
  build_cells();
  // The result is used unchecked, so `kind` must be one of those in kKinds.
  const KindLevel& level = *level_of_kind(kind);
  if (level.hint) bar_text = frame::system_string_get(level.hint);
  else bar_text = gamedata::decor_get_name(kind, kind == gamedata::kDecorCarpet ? carpet_id : curtain_id);
  last_level = command;
}

// --- The cell bar ----------------------------------------------------------------------

void CTRLDecorado::build_cells() {
  // Blank cells fill up the bar: with a capacity of 9, 12 entries give 14 cells and 3 entries give
  // 10, seven of them blank.
  const int total = std::max(entry_count + 2, cell_capacity + 1);
  const double drawn = state().temp_pos_list_decor_real;
  // Only a window of capacity + 4 cells is considered, starting one before the first scrolled into
  // view. Scrolled left by 3.4 cells, the window starts at cell 3 - 1 = 2. Cells that already
  // exist are left alone, and place_cells then removes those that fall outside the bar.
  const int first = std::max(0, static_cast<int>(std::floor(std::fabs(drawn) / kCellPitch)) - 1);
  const bool staggered = !first_build_done;
  for (int i = first, considered = 0; i < total && considered < cell_capacity + 4; ++i, ++considered)
    if (!cells.count(i)) make_cell(i, staggered, first);
  first_build_done = true;
  place_cells();
}

void CTRLDecorado::make_cell(int i, bool staggered, int first) {
  const KindLevel& level = *level_of_kind(current_kind);
  const double delay = staggered ? std::max(1, 3 + 3 * (i - first)) : 1;
  const double home_x = kFirstCellX + kCellPitch * i;
  const double gx = state().temp_pos_list_decor_real + home_x;
  frame::BotonHex* cell = nullptr;
  if (i < entry_count) {
    const int piece = stored_id(current_kind, i);
    // Only counted kinds show how many units are stored; the others carry an empty badge, and the
    // one in use is marked as selected instead.
    const std::string badge =
        gamedata::decor_kind_counted(current_kind)
            ? std::to_string(static_cast<long long>(gamedata::decor_get_units(current_kind, piece)))
            : std::string();
    cell = frame::boton_hex_new(id, gx, kCellY, frame::sprite_by_number(gamedata::decor_get_icon(current_kind, piece)),
                                level.prefix + std::to_string(i), delay, badge);
    const int active = current_kind == gamedata::kDecorCarpet ? carpet_id : curtain_id;
    if (!gamedata::decor_kind_counted(current_kind) && piece == active) frame::set_button_selected_ext(0, cell->id);
  } else {
    // Past the last entry comes a cell without icon or piece. Its command "none" is also the value
    // select_to_drag has when nothing is held, so it can't be dragged out.
    cell = frame::boton_hex_new(id, gx, kCellY, nullptr, "none", delay, "");
  }
  cell->movible = 1;
  cell->perma = 1;
  cell->limit_left = kFirstCellX;
  cell->limit_right = gui_w() - kCellsMargin;
  cells[i] = cell->id;
}

// Positions are worked out anew from the cell's index and the drawn scroll, so no rounding builds
// up. A cell whose button has gone is dropped from the map, which lets build_cells make it again.
void CTRLDecorado::place_cells() {
  const double drawn = state().temp_pos_list_decor_real;
  for (auto it = cells.begin(); it != cells.end();) {
    auto* cell = plat::rt().get<frame::BotonHex>(it->second);
    const double gx = drawn + kFirstCellX + kCellPitch * it->first;
    if (!cell || gx < kCellsGoneLeft || gx > gui_w()) {
      if (cell) plat::rt().destroy(cell);
      // Erasing hands back the next entry, so the loop must not advance as well.
      it = cells.erase(it);
      continue;
    }
    cell->gui_x = cell->orig_x = gx;
    ++it;
  }
  frame::camera_update_buttons();
}

void CTRLDecorado::drop_cells() {
  // This only forgets the ids and destroys no button, so the buttons must be dismissed separately.
  // A current_kind of -1 then turns off both follow_scroll and choose_entry.
  cells.clear();
  current_kind = -1;
}

void CTRLDecorado::follow_scroll() {
  double& drawn = state().temp_pos_list_decor_real;
  const double target = state().temp_pos_list_decor;
  if (current_kind < 0 || drawn == target) return;
  // At a speed of 1 each step closes a fifth of the gap, so 100 becomes 80 and then 64. Without
  // the snap below 1 the drawn position would go on creeping and the cells would be placed again
  // on every step.
  drawn += (target - drawn) * kScrollEase * f();
  if (std::fabs(target - drawn) < 1) drawn = target;
  place_cells();
  build_cells();
}

void CTRLDecorado::choose_entry(const std::string& command) {
  const KindLevel* level = level_of_kind(current_kind);
  if (!level) return;
  const int i = entry_index(command, *level);
  const int piece = stored_id(current_kind, i);
  if (piece < 0) return;
  // A curtain or carpet is put up by the tap itself. For counted kinds a tap only shows the name,
  // and the piece reaches the room by being dragged.
  if (!gamedata::decor_kind_counted(current_kind)) set_pictures(current_kind, piece);
  bar_text = gamedata::decor_get_name(current_kind, piece);
  frame::set_button_selected_ext(0, called_ins);
}

void CTRLDecorado::start_scroll() {
  frame::deselect_buttons();
  moving = 1;
  const KindLevel* level = level_of_kind(current_kind);
  if (level && level->hint) {
    // Brings back the kind's hint in place of the name a tap may have left there. Curtains and
    // carpets have no hint, so their text and selection stay.
    bar_text = frame::system_string_get(level->hint);
    // Only the active curtain or carpet keeps its selected look.
    frame::set_button_selected_ext(0, plat::kNoone);
  }
}

void CTRLDecorado::take_out_of_storage() {
  const KindLevel* level = level_of_kind(current_kind);
  if (!level || !gamedata::decor_kind_counted(current_kind)) return;
  const int piece = stored_id(current_kind, entry_index(select_to_drag, *level));
  if (piece < 0) return;
  plat::Runtime& rt = plat::rt();
  const double px = rt.pointer_room_x(), py = rt.pointer_room_y();
  gamedata::objDecoradoMovible* made = gamedata::decor_create(px, py, current_kind, piece);
  auto* held = dynamic_cast<objDecoradoMovible*>(made);
  // Leaves before the storage is touched, so no unit is spent when no movable piece was made.
  if (!held) return;
  // The middle of its picture lies under the finger.
  const plat::Instance::Box box = held->bbox();
  // Moves the piece by the distance from the middle of its box to the pointer: with the pointer at
  // 300 and a box from 280 to 340, x changes by 300 - 310 = -10.
  held->x += px - (box.left + box.right) / 2;
  held->y += py - (box.top + box.bottom) / 2;
  held->start_from_storage();
  gamedata::decor_delete(current_kind, piece, 1);
  // Clearing the held command keeps the next frame of the same hold from taking out a second unit.
  select_to_drag = "none";
  p_move = 0;
}

// --- Hiding, closing ------------------------------------------------------------------

void CTRLDecorado::hide_for_piece() {
  frame::tutorials_close_all();
  frame::dismiss_buttons();
  ok = 0;
  slide_bar(-1, false);
  p_move = 0;
  cells.clear();
}

void CTRLDecorado::close_mode() {
  frame::dismiss_buttons(id);
  frame::tutorials_close_all();
  slide_bar(-1, false);
  p_move = 0;
  ok = 0;
  frame::set_onbar_default();
  drop_cells();
  // The next "mnDisplay" would send this, so it starts from the top level.
  last_level = "mnMain";
  remove_zone = 0;
  // Opened by the decorate button, the home comes back whole; closed by a
  // tap outside, the home's main state returns around its figures.
  if (from_menu == 1) frame::answer_owner(myCTRL, "mnRestart");
  else if (auto* home = plat::rt().first<gamedata::CTRLRefugio>()) home->send_command("mnMain");
  from_menu = 0;
}

// --- Frame, input, drawing ------------------------------------------------------------------

void CTRLDecorado::on_step() {
  if (bar_direction > 0) {
    bar_alpha = std::min(1.0, bar_alpha + kBarSlideAlpha * f());
    bar_offset = std::max(0.0, bar_offset - kBarSlideDrop * f());
    if (bar_alpha >= 1 && bar_offset <= 0) {
      bar_direction = 0;
      if (ready_when_in) {
        ready_when_in = false;
        ok = p_move = 1;
        // The owner's p_move is raised together with the mode's own, and only after a slide that
        // asked for it.
        if (auto* home = frame::owner_of(myCTRL)) home->p_move = 1;
      }
    }
  } else if (bar_direction < 0) {
    bar_alpha = std::max(0.0, bar_alpha - kBarSlideAlpha * f());
    bar_offset = std::min(kBarDrop, bar_offset + kBarSlideDrop * f());
    if (bar_alpha <= 0) bar_direction = 0;
  }
  follow_scroll();
}

void CTRLDecorado::on_alarm(int timer) {
  if (timer == kSaveTimer) decor_save_own();
  if (timer != kTapCheckTimer) return;
  // A release no button or drag used, over the room between the status
  // bar and the bar, closes decorating mode.
  if (ok != 1 || frame::state().action_tap != 0) return;
  if (release_gui_y <= kTapTop || release_gui_y >= kTapBottom) return;
  if (from_menu == 1) {
    frame::answer_owner(myCTRL, "mnCloseSoft");
    // Cleared before close_mode so that it takes its other branch: the owner has had its answer
    // and must not get "mnRestart" on top.
    from_menu = 0;
  }
  close_mode();
}

void CTRLDecorado::on_global_hold() {
  const plat::Pointer& p = plat::rt().input().pointer(0);
  frame::State& fs = frame::state();
  const bool in_strip = p.gui_y >= gui_h() - kBarStrip;
  // The piece comes out once the finger has left the strip with a cell held. A scroll already
  // under way rules this out, so sliding off the bar while scrolling takes nothing.
  if (moving == 0 && p_move == 1 && ok == 1 && !in_strip && select_to_drag != "none") take_out_of_storage();
  if (!scroll_tracked) {
    // The first frame only notes where the finger is and claims instance_moving_busy, so the bar
    // doesn't start while something else is being moved.
    if (fs.instance_moving_busy == 0 && ok == 1 && p_move == 1 && in_strip && !cells.empty()) {
      scroll_tracked = true;
      scroll_x = p.gui_x;
      fs.instance_moving_busy = 1;
    }
    return;
  }
  if (moving == 0) {
    // scroll_x stays put until the slop is passed, so the first move covers the whole distance so
    // far. After that the finger may leave the strip and the scroll goes on.
    if (!in_strip || std::fabs(p.gui_x - scroll_x) <= kScrollSlop) return;
    start_scroll();
  }
  double& target = state().temp_pos_list_decor;
  // Follows the finger one to one: from 500 to 480 the target drops by 20, which moves the cells
  // left, within the limits of the list.
  target = std::clamp(target - (scroll_x - p.gui_x), std::min(scroll_minimum, 0.0), 0.0);
  scroll_x = p.gui_x;
}

void CTRLDecorado::on_global_release() {
  moving = 0;
  scroll_tracked = false;
  select_to_drag = "none";
  // The height is kept because the check runs a frame later, when the pointer may be elsewhere.
  // The delay gives buttons and drags time to mark the release as used in action_tap.
  release_gui_y = plat::rt().input().pointer(0).gui_y;
  alarm[kTapCheckTimer] = 1;
}

void CTRLDecorado::on_draw_gui() {
  const double w = gui_w(), h = gui_h();
  if (bar_alpha > 0) {
    // The picture is stretched to the screen's width only: 1200 gives 1200 / 960 = 1.25 across,
    // while its height stays at half size.
    plat::draw::sprite(plat::sprite(kBarImage), 0, 0, h + bar_offset, w / kBarImageWidth, kBarScale, 0, 0xFFFFFF,
                       bar_alpha);
    frame::draw_set_font(frame::font_of(frame::FontRole::Button));
    frame::draw_set_halign(plat::HAlign::Center);
    frame::draw_set_valign(plat::VAlign::Middle);
    frame::draw_set_alpha(bar_alpha);
    frame::draw_onbar(bar_centre(), h - kTextRise + bar_offset, bar_text);
    // Back to full strength, so the remove line below isn't faded along with the bar.
    frame::draw_set_alpha(1);
  }
  if (remove_zone == 1) {
    const uint32_t colour = remove_zone_red ? frame::state().palette.color_pink : 0xFFFFFF;
    const std::string text = frame::system_string_get("s_remove");
    frame::draw_set_font(frame::font_of(frame::FontRole::Button));
    frame::draw_set_halign(plat::HAlign::Center);
    frame::draw_set_valign(plat::VAlign::Middle);
    // The text is centred, so half its width finds its left edge for the icon: a text 120 wide on
    // a screen of 960 puts the icon at 480 - 60 - 24 = 396.
    const double half = frame::text_width_full(text) / 2;
    plat::draw::sprite(plat::sprite(kDeleteIcon), 0, w / 2 - half - kRemoveIconGap, kRemoveTextY, 0.4, 0.4, 0,
                       colour, 1);
    frame::draw_onbar_color(w / 2, kRemoveTextY, text, colour);
  }
  // Leaves the alignment at left and top, so the centring used here doesn't carry over into later
  // drawing.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Top);
}

}  // namespace home
