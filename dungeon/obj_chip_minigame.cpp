/*
 * Runs the game as a chain of phases from LayingOut to Closing, and each handler checks the phase
 * before it acts, so a late alarm or command has no effect. The frame timer and the soft alarms
 * move the early and final phases on, while the fades advance in the step event. Boxes and buttons
 * are separate instances that talk back by command strings through custom event 10. A box command
 * goes to `game`, which decides whether the box opens, and only then is the box told to reveal
 * itself.
 */
#include "dungeon/obj_chip_minigame.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "dungeon/chip_effects.h"
#include "dungeon/obj_crystal_box.h"
#include "dungeon/uniform_pick.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/obj_alarm.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kDepth = -8000;  // over the floor, below message boxes
// Per unit, so the fade from 0 to 1 takes about ten units.
constexpr double kFadeStep = 0.1;
constexpr double kBackdropShare = 0.8;
constexpr double kWaitBeforeFade = 30;
constexpr double kReadyAgainAfter = 71;
constexpr double kOverPause = 60;
constexpr double kAutoPace = 30;

// The grid: box (i, j) at (centre + (i - 3) x 67, 300 + (j - 2) x 67),
// fading in column by column from the left.
constexpr double kPitch = 67;
constexpr double kGridMidY = 300;
constexpr int kMidColumn = 3;
constexpr int kMidRow = 2;
constexpr double kFirstDelay = 1;
// The last column, i = 6, starts to appear after 1 + 2 x 6 = 13 units.
constexpr double kColumnDelay = 2;
// An edge box's area is 2/3 as wide (or high), half a pitch inwards.
constexpr double kEdgeFactor = 2.0 / 3.0;
constexpr double kEdgeShift = 33.5;

constexpr double kAutoX = 104, kAutoY = 81;
constexpr double kCloseX = 40, kCloseY = 440;
constexpr double kCrystalsX = 320;
constexpr double kTopBarY = 40;
constexpr double kFoundX = 104;

// The command handler's custom event, as a soft alarm's event number.
constexpr int kCommandEvent = 20;
constexpr const char* kBoxCommand = "mnCrystal";

double f() { return frame::state().sys_speed; }
double centre() { return plat::rt().gui_width() / 2; }

// The box index of a "mnCrystal" command, or -1.
int box_index_of(const std::string& command) {
  const std::string prefix = kBoxCommand;
  // The command must be longer than the prefix, so a bare "mnCrystal" gives -1.
  if (command.size() <= prefix.size() || command.compare(0, prefix.size(), prefix) != 0) return -1;
  int index = -1;
  const char* first = command.data() + prefix.size();
  const char* last = command.data() + command.size();
  const auto [end, err] = std::from_chars(first, last, index);
  // The whole rest must be one number inside the grid: "mnCrystal12" gives 12, while
  // "mnCrystal3x", "mnCrystal-1" and a number too large for an int all give -1. Callers may
  // therefore index the box arrays without a further check.
  if (err != std::errc() || end != last || index < 0 || index >= kChipBoxes) return -1;
  return index;
}

void draw_centred(double x, double y, const std::string& text, uint32_t colour) {
  frame::draw_set_halign(plat::HAlign::Center);
  frame::draw_onbar_color(x, y, text, colour);
}

}  // namespace

void objChipMinigame::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  depth = kDepth;
  // No box exists until show_grid, and lookups by these ids must find nothing before then.
  boxid.fill(plat::kNoone);
  // The layout waits for the timer because chip_minigame_open sets the seed only after create has
  // returned; laying out here would use the default seed of 1.
  alarm[kLayoutTimer] = 1;
}

void objChipMinigame::on_alarm(int timer) {
  switch (timer) {
    case kLayoutTimer: lay_out(); break;
    case kFadeInAlarm:
      // Only the step from Waiting is allowed, so a repeated alarm cannot restart the fade of a
      // running game.
      if (phase_ == Phase::Waiting) phase_ = Phase::FadingIn;
      break;
    // A game under way in the player's hands takes taps again (never the
    // auto mode's, nor a game already over).
    case kReadyAlarm:
      if (phase_ == Phase::Playing) ok = 1;
      break;
    case kOverAlarm: make_closable(); break;
    default: break;
  }
}

void objChipMinigame::lay_out() {
  const gamedata::State& g = gamedata::state();
  const auto d = static_cast<size_t>(g.dungeon_id);
  // A negative dungeon id turns into a huge size_t and fails the range test like any id past the
  // end, so both fall back to floor 0.
  const int floor = d < g.dungeon_floor.size() ? g.dungeon_floor[d] : 0;
  gamedata::FloorItemTable table;
  gamedata::reward_crystals_prob_lv0(floor, table);
  game.layout = chip_layout(randomseed, table);
  phase_ = Phase::Waiting;
  frame::set_alarm(id, kFadeInAlarm, kWaitBeforeFade, frame::kAlarmEventFamily, kFadeInAlarm, "");
}

void objChipMinigame::on_step() {
  if (phase_ == Phase::FadingIn) {
    alpha = frame::fade_up(alpha, kFadeStep * f());
    // The grid is not asked for until the backdrop has its full alpha.
    if (alpha < 1) return;
    // Leaving FadingIn before the command is sent makes this branch run once; otherwise the next
    // step would send "mnMain" again.
    phase_ = Phase::Playing;
    send_command("mnMain");
    ok = 1;
  } else if (phase_ == Phase::Closing) {
    alpha = frame::fade_down(alpha, kFadeStep * f());
    // The owner was already answered in close(), so the object has nothing left to do but vanish.
    if (alpha <= 0) plat::rt().destroy(this);
  }
}

void objChipMinigame::show_grid() {
  // The auto button doubles as the sign that the grid exists. Without this test a second "mnMain"
  // would create another set of boxes and list every index twice for the auto mode.
  if (auto_button != plat::kNoone) return;
  const double cx = centre();
  for (int j = 0; j < v_cells; ++j) {
    for (int i = 0; i < h_cells; ++i) {
      // Indices run row by row with a fixed stride of kChipColumns. Box i = 2, j = 1 gets index 9,
      // stands at centre - 67, 233 and starts to appear after 5 units.
      const int index = i + kChipColumns * j;
      const ChipBox& held = game.layout[static_cast<size_t>(index)];
      objCrystalBox* box = crystal_box_new(id, cx + (i - kMidColumn) * kPitch, kGridMidY + (j - kMidRow) * kPitch,
                                           index, kFirstDelay + kColumnDelay * i);
      box->depth = depth - 1;
      box->boxprize = held.prize;
      box->boxkind = held.kind;
      box->boxamount = held.amount;
      box->boxversion = held.version;
      boxid[static_cast<size_t>(index)] = box->id;
      auto_list.push_back(index);
    }
  }
  frame::BotonMini* autob =
      frame::boton_mini_new(id, cx + kAutoX, kAutoY, 1, frame::system_string_get("s_auto"), 0, "mnAuto", 0);
  autob->depth = depth - 1;
  auto_button = autob->id;
  frame::set_alarm(id, kReadyAlarm, kReadyAgainAfter, frame::kAlarmEventFamily, kReadyAlarm, "");
}

// Opens one box for both the player and the auto mode. If `game` refuses the index nothing
// changes, so a repeated command neither grants nor marks anything twice.
void objChipMinigame::open_box(int index) {
  if (!game.open(index)) return;
  // Boxes opened by hand leave the list too, so the auto mode never draws an index that is already
  // open.
  std::erase(auto_list, index);
  auto* box = plat::rt().get<objCrystalBox>(boxid[static_cast<size_t>(index)]);
  if (game.layout[static_cast<size_t>(index)].prize <= 0) mark_area(index);
  if (box) {
    // The hint is set before event 15 so that the box has its number and colour from its first
    // open frame.
    box->boxhint = chip_hint(game.layout, index);
    box->boxcolor = chip_hint_colour(box->boxhint);
    box->on_user_event(15);
  }
  // Checked last, so the box that ends the game has already been revealed and its prize granted.
  if (game.over()) end_game();
}

// Lays an area mark around an opened empty box, between the grid's depth and the boxes' own, so it
// lies behind them.
void objChipMinigame::mark_area(int index) const {
  const int column = index % kChipColumns, row = index / kChipColumns;
  auto* area = plat::rt().create<objCrystalArea>(0, 0, depth - 0.5);
  area->gui_x = centre() + (column - kMidColumn) * kPitch;
  area->gui_y = kGridMidY + (row - kMidRow) * kPitch;
  // At a border only two of the three cells across remain, which gives the 2/3 and moves the
  // middle by half a pitch. Index 0 starts at centre - 201, 166 and ends at centre - 167.5, 199.5
  // with both factors at 2/3; an inner box is left unchanged.
  const auto edge = [](int at, int last, double& place, double& factor) {
    if (at != 0 && at != last) return;
    factor = kEdgeFactor;
    place += at == 0 ? kEdgeShift : -kEdgeShift;
  };
  edge(column, kChipColumns - 1, area->gui_x, area->width_factor);
  edge(row, kChipRows - 1, area->gui_y, area->height_factor);
}

void objChipMinigame::end_game() {
  ok = 0;
  // From here box commands and a pending "mnAuto" are ignored, because both need Playing or Auto.
  phase_ = Phase::Over;
  dim_auto_button();
  frame::set_alarm(id, kOverAlarm, kOverPause, frame::kAlarmEventFamily, kOverAlarm, "");
}

void objChipMinigame::make_closable() {
  if (phase_ != Phase::Over) return;
  // The open and closed boxes stay on the grid beside the close button, so they are disabled to
  // make their on_press ignore the player. An id whose box is gone is skipped.
  for (plat::InstanceId b : boxid)
    if (auto* box = plat::rt().get<objCrystalBox>(b)) box->disabled = true;
  ok = 1;
  phase_ = Phase::Closable;
  frame::Boton* closer = frame::boton_new(id, kCloseX, kCloseY, 1, plat::sprite("spr_icon_cancel"), 0, "mnClose", 0);
  closer->depth = depth - 1;
  close_button = closer->id;
}

void objChipMinigame::dim_auto_button() const {
  if (auto* b = plat::rt().get<frame::Boton>(auto_button)) {
    b->alpha_factor = 0.5;
    b->ok = 0;
  }
}

// Opens one random box and books the next run through the "mnAuto" command, the same one the
// button sends. The chain ends by itself when picks, boxes or prizes run out or the phase has
// moved on.
void objChipMinigame::run_auto() {
  if (phase_ != Phase::Playing && phase_ != Phase::Auto) return;
  if (game.picks <= 0 || auto_list.empty() || game.c_gotten >= game.c_rewards_success) return;
  ok = 0;
  // Must come before open_box: that call may end the game and set Over, which a later assignment
  // would overwrite, and the close button would then never appear.
  phase_ = Phase::Auto;
  dim_auto_button();
  const int at = uniform_index(static_cast<int>(auto_list.size()), plat::rules_random());
  open_box(auto_list[static_cast<size_t>(at)]);
  frame::set_alarm(id, kAutoAlarm, kAutoPace, frame::kCustomEventFamily, kCommandEvent, "mnAuto");
}

void objChipMinigame::close() {
  // The phase changes right below, so a second "mnClose" stops here and the owner is answered only
  // once.
  if (phase_ != Phase::Closable) return;
  auto_list.clear();
  phase_ = Phase::Closing;
  frame::dismiss_buttons(id);
  ok = 0;
  frame::stop_alarm(id, kFadeInAlarm);
  // The owner gets its answer at once, while the backdrop is still fading out.
  frame::answer_owner(myCTRL, valueToMenu);
}

void objChipMinigame::on_user_event(int n) {
  if (n != 10) return;
  using Handler = std::function<void(objChipMinigame&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", [](objChipMinigame& m) { m.show_grid(); }},
      {"mnAuto", [](objChipMinigame& m) { m.run_auto(); }},
      {"mnClose", [](objChipMinigame& m) { m.close(); }},
  };
  const std::string command = valueReturn.str();
  const auto it = kCommands.find(command);
  if (it != kCommands.end()) {
    it->second(*this);
    return;
  }
  const int index = box_index_of(command);
  // Box commands are accepted in Auto as well, so a tap sent just before the auto mode began still
  // counts.
  if (index >= 0 && (phase_ == Phase::Playing || phase_ == Phase::Auto)) open_box(index);
}

// Draws nothing until the fade begins. The large crystals' scale is 1 - 0.5 x alpha only while
// fading in, for example 0.75 at alpha 0.5; while closing it stays at 0.5, so they fade without
// growing again.
void objChipMinigame::on_draw_gui() {
  if (phase_ == Phase::LayingOut || phase_ == Phase::Waiting) return;
  const frame::Palette& pal = frame::state().palette;
  plat::draw::rect(0, 0, plat::rt().gui_width(), plat::rt().gui_height(), pal.color_back_new, kBackdropShare * alpha);
  // The two large crystals shrink from full to half size as it fades in.
  const double s = phase_ == Phase::FadingIn ? 1 - 0.5 * alpha : 0.5;
  const double cx = centre();
  plat::draw::sprite(plat::sprite("spr_chip_crystal_large_0"), 0, cx - kCrystalsX, kGridMidY, s, s, 0, 0xFFFFFF, alpha);
  plat::draw::sprite(plat::sprite("spr_chip_crystal_large_1"), 0, cx + kCrystalsX, kGridMidY, s, s, 0, 0xFFFFFF, alpha);
  draw_top_bar();
}

void objChipMinigame::draw_top_bar() const {
  const frame::Palette& pal = frame::state().palette;
  const double cx = centre();
  const double bar_left = cx - 90;
  frame::draw_set_font(frame::font_of(frame::FontRole::Ui));
  frame::draw_set_alpha(alpha);
  frame::draw_set_valign(plat::VAlign::Middle);
  plat::draw::sprite(plat::sprite("spr_chip_pick_bar"), 0, bar_left, kTopBarY, 0.5, 0.5, 0, 0xFFFFFF, alpha);
  plat::draw::sprite(plat::sprite("spr_chip_pick_icon"), 0, bar_left + 14, kTopBarY, 0.5, 0.5, 0, 0xFFFFFF, alpha);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar(bar_left + 36, kTopBarY, "x" + std::to_string(game.picks));
  draw_centred(cx + kFoundX, kTopBarY - 12, frame::system_string_get("s_found"), pal.color_orange);
  draw_centred(cx + kFoundX, kTopBarY + 8,
               std::to_string(game.c_gotten) + "/" + std::to_string(game.c_rewards_success), 0xFFFFFF);
  // Alignment and alpha are shared drawing state, so they are put back for whatever draws next.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(1);
}

// The runtime holds the new object, which destroys itself after its closing fade; callers should
// not keep the pointer beyond that.
objChipMinigame* chip_minigame_open(plat::InstanceId owner, int64_t randomseed, const std::string& answer) {
  auto* game = plat::rt().create<objChipMinigame>(0, 0);
  game->myCTRL = owner;
  game->valueToMenu = answer;
  game->randomseed = randomseed;
  return game;
}

}  // namespace dungeon
