/*
 * Runs the first-run introduction as a chain of commands and alarms: each talk, panel or name
 * board answers through valueReturn and user event 10, and that handler opens the next stage or
 * sets the alarm that does. The chain goes welcome talk, avatar, name, greeting, starter, gifts,
 * save, then the refuge room. Two fields carry the choices along: bok, which shows that the open
 * panel has a choice to confirm, and zorlet_chosen, which is used at the save.
 */
#include "startup/ctrl_first_time.h"

#include <array>
#include <cctype>
#include <string>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/boton_menu.h"
#include "frame/graphic_loader.h"
#include "frame/loading_screen.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/ctrl_init.h"
#include "startup/hooks.h"
#include "startup/rescuer_xl.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace startup {

namespace {

constexpr const char* kAvatarPortraits = "spr_avatar_portraits";
constexpr const char* kAvatarIcons = "spr_avatar_icons";
constexpr const char* kBackdropSprite = "spr_zorldex_backdrop";
constexpr double kBackdropDepth = 100000;
constexpr const char* kNamePlaceholder = "%RESCUERNAME%";
constexpr int kAvatars = 10;
constexpr int kLeaderVoice = 0;
constexpr double kPanelGap = 30;
constexpr double kCoverUnits = 60;

// A starter figure standing in the scene: its kind, its place from the
// room's centre and the way it faces (+1 right, -1 left).
struct StarterPlace {
  int kind;
  double dx, y;
  double facing;
};
// Two mirrored groups of three, 100, 48 and 64 units either side of the centre, each group facing
// inwards.
constexpr std::array<StarterPlace, 6> kStarterPlaces = {{
    {0, -100, 155, 1},
    {5, -48, 143, 1},
    {3, -64, 191, 1},
    {1, 100, 155, -1},
    {4, 48, 143, -1},
    {2, 64, 191, -1},
}};

// A button of the starter panel: its column (0 left, 1 right), its row
// from the bottom and the kind it offers.
struct StarterButton {
  int column, row_from_bottom, kind;
};
// is_starter_kind() reads this table too, so a kind added here is also accepted as an answer.
constexpr std::array<StarterButton, 6> kStarterButtons = {{
    {0, 0, 4},
    {1, 0, 5},
    {0, 1, 2},
    {1, 1, 3},
    {0, 2, 0},
    {1, 2, 1},
}};

// The panels' buttons on the GUI layer.
constexpr double kAvatarPitch = 150, kAvatarTopRow = 200, kAvatarRowPitch = 140;
constexpr double kStarterColumnDx = 145, kStarterBottomRow = 360, kStarterRowPitch = 75;
constexpr double kOkInsetX = 40, kOkY = 440;

// The starting holdings given as the last talk begins.
constexpr double kStartCoins = 200, kStartHearts = 5, kStartMagmaGems = 450, kStartChromacrystals = 0;

bool is_starter_kind(int kind) {
  for (const StarterButton& s : kStarterButtons)
    if (s.kind == kind) return true;
  return false;
}

double gui_centre() { return plat::rt().gui_width() / 2; }

std::string intro_line(int n) { return frame::system_string_get("t_intro" + std::to_string(n)); }

}  // namespace

int choice_number(const std::string& command) {
  constexpr size_t kMostDigits = 2;  // the choices go up to 9
  // Walks back over the trailing digits only, so digits earlier in the command do not count.
  size_t start = command.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(command[start - 1]))) --start;
  const size_t digits = command.size() - start;
  // The cap also keeps std::stoi from throwing on a long run of digits: two digits such as "12"
  // give 12, three give -1. Callers still have to check the range.
  if (digits == 0 || digits > kMostDigits) return -1;
  return std::stoi(command.substr(start));
}

std::string greeting_line(const std::string& rescuer) {
  return frame::replace_all(intro_line(14), kNamePlaceholder, rescuer);
}

void CTRL_FirstTime::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  valueReturn = plat::Value("none");
  // Entered straight (the driver's --room), start-up has not run: the saved
  // game is loaded first, so the introduction can never save over it a game
  // without its tables.
  if (!plat::map_exists(frame::state().db_system_strings)) {
    // begin() follows later, when the texts loader answers with mnSystemStringsLoaded.
    prepare_saved_game(id);
    return;
  }
  begin();
}

void CTRL_FirstTime::begin() {
  // Needs the saved game in memory, as the team size decides between the refuge and the
  // introduction.
  if (creatures::state().team_zorlets >= 1) {
    frame::flush_memory();
    plat::rt().goto_room(kRoomRefuge);
    return;
  }
  // The cover goes up before the graphics load and stays until kLiftAlarm, so the scene is built
  // behind it. The answer mnGraphLoaded sets that alarm.
  cover = frame::loading_screen_new()->id;
  frame::load_graphics(id);
  set_scene();
}

void CTRL_FirstTime::set_scene() {
  auto& rt = plat::rt();
  const double cx = rt.room_width() / 2.0;
  auto* figure = rt.create<objRescuerXL>(cx, rt.room_height() / 2.0);
  figure->depth = -10;  // in front of the Zorlets
  leader = figure->id;
  if (hooks().pet_create_bykind) {
    for (const StarterPlace& p : kStarterPlaces) {
      const plat::InstanceId pet = hooks().pet_create_bykind(id, cx + p.dx, p.y, p.kind, 0, 0);
      // The facing is set only when the returned id leads to an instance; the id is kept in
      // starters either way.
      if (plat::Instance* made = rt.find(pet)) made->image_xscale = p.facing;
      starters.push_back(pet);
    }
  }
  frame::set_camera_abs(cx);
  frame::set_camera_instant();
  auto* backdrop = rt.create<frame::objBackgroundViewer>(cx, 0);
  backdrop->sprite_index = plat::sprite(kBackdropSprite);
  backdrop->bg_c_enabled = 1;
  backdrop->depth = kBackdropDepth;  // far behind
  // Depth 99999, one nearer than the backdrop, keeps the sparkles in front of it.
  if (hooks().sparkle_field_create) hooks().sparkle_field_create(cx, rt.view().y, kBackdropDepth - 1);
}

// Opens a dialog with the intro lines from first_line to last_line, both included, so talk(1, 9,
// ...) queues nine. The box later sends `answer` back as a command; until a handler clears
// check_talk, on_step() keeps the leader in time with the box.
void CTRL_FirstTime::talk(int first_line, int last_line, const std::string& answer) {
  auto* box = plat::rt().create<frame::objBasicDialog>(0, 0);
  box->myCTRL = id;
  box->myValueReturn = answer;
  box->voice_pitch = kLeaderVoice;
  for (int n = first_line; n <= last_line; ++n) box->text_string.push_back(intro_line(n));
  if (first_line == 14) box->text_string.front() = greeting_line(frame::state().rescuer);
  box->text_n = static_cast<int>(box->text_string.size());
  dialog = box->id;
  check_talk = 1;
}

// Soft alarms and the frame timer kGreetTimer both arrive here, so their numbers must stay
// distinct.
void CTRL_FirstTime::on_alarm(int timer) {
  switch (timer) {
    case kLiftAlarm:
      frame::loading_screen_lift(cover);
      frame::bgm_play(frame::kTrackFanfare);
      // 60 units put the first talk one second after the cover starts to lift.
      frame::set_alarm(id, kWelcomeAlarm, 60, frame::kAlarmEventFamily, kWelcomeAlarm, "");
      break;
    case kWelcomeAlarm: talk(1, 9, "mnEnd1"); break;
    case kNameTalkAlarm: talk(10, 13, "mnEnd2"); break;
    case kGreetTimer: talk(14, 15, "mnEnd4"); break;
    case kGiftsAlarm:
      talk(16, 19, "mnEnd5");
      give_starting_currencies();
      break;
    case kSaveAlarm: save_and_leave(); break;
    default: break;
  }
}

void CTRL_FirstTime::give_starting_currencies() {
  auto& gd = gamedata::state();
  // Assigned, not added, so earlier holdings are replaced.
  gd.coins = kStartCoins;
  gd.hearts = kStartHearts;
  gd.magmarocks = kStartMagmaGems;
  gd.chromacrystals = kStartChromacrystals;
  frame::set_onbar_default();
}

void CTRL_FirstTime::save_and_leave() {
  // zorlet_chosen has passed is_starter_kind() by now, since the gifts talk is reached only
  // through the OK button that choose() made.
  creatures::zorlet_new(plat::Value(zorlet_chosen), plat::Value(0));
  auto& cr = creatures::state();
  // Set before the save: a team of at least 1 is what sends begin() straight to the refuge.
  cr.team_zorlets = 1;
  cr.team_zorlet[0] = 0;
  // The save keeps a rejected saved game beside the new one first.
  zl_game_save_all();
  frame::flush_memory();
  plat::rt().goto_room(kRoomRefuge);
}

void CTRL_FirstTime::on_step() {
  if (check_talk == 1) follow_talk();
  // ok is set to 0 when a panel opens and back to 1 once the panel's step reports true.
  if (panel.step(frame::state().sys_speed)) ok = 1;
}

void CTRL_FirstTime::follow_talk() {
  auto& rt = plat::rt();
  auto* figure = rt.get<objRescuerXL>(leader);
  if (!figure) return;
  const auto* box = rt.get<frame::objBasicDialog>(dialog);
  // A box that is gone counts as not typing, so the leader is told to stop. Events are sent only
  // when box and figure disagree, not on each step.
  const bool typing = box && box->talking == 1;
  if (typing && figure->talking == 0) figure->on_user_event(objRescuerXL::kStartTalking);
  else if (!typing && figure->talking == 1) figure->on_user_event(objRescuerXL::kStopTalking);
}

void CTRL_FirstTime::open_avatar_panel() {
  const plat::Sprite* faces = plat::sprite(kAvatarIcons);
  for (int n = 0; n < kAvatars; ++n) {
    // Five to a row, centred on column 2: avatar 7 is column 2, row 1, so x is the GUI centre and
    // y is 200 + 140 = 340.
    const int column = n % 5, row = n / 5;
    const double x = gui_centre() + (column - 2) * kAvatarPitch;
    const double y = kAvatarTopRow + row * kAvatarRowPitch;
    frame::BotonBox* b = frame::boton_box_new(id, x, y, faces, "mnCharaSelect" + std::to_string(n), n, "");
    b->ico_sub = n;
  }
  panel.open("s_head_avatar_select", "s_body_avatar_select");
  ok = 0;
}

void CTRL_FirstTime::open_starter_panel() {
  for (const StarterButton& s : kStarterButtons) {
    const double x = gui_centre() + (s.column == 0 ? -kStarterColumnDx : kStarterColumnDx);
    // Rows count upwards: row 0 sits at 360 and row 2 at 360 - 150 = 210.
    const double y = kStarterBottomRow - s.row_from_bottom * kStarterRowPitch;
    const int type = creatures::zorletkind_get_type(plat::Value(s.kind), plat::Value(0), plat::Value(0));
    const plat::Sprite* icon =
        frame::sprite_by_number(frame::zorlet_pose_sprite(s.kind, 0, 0, frame::ZorletPose::Mini));
    frame::boton_menu_new(id, x, y, -1, creatures::zorletkind_get_name(plat::Value(s.kind)), s.column == 0 ? 1 : -1,
                          "mnZorletSelect" + std::to_string(s.kind), s.row_from_bottom * 2,
                          icon, frame::system_get_type_string(type));
  }
  panel.open("s_head_zorlet_select", "s_body_zorlet_select");
  ok = 0;
}

// Marks the pressed button and, on a panel's first choice, makes its OK button. Later choices only
// move the mark, as the caller has already stored the new value.
void CTRL_FirstTime::choose(plat::InstanceId button, const std::string& ok_command) {
  if (button != plat::kNoone) frame::set_button_selected(button);
  if (bok != plat::kNoone) return;
  const double x = plat::rt().gui_width() - kOkInsetX;
  bok = frame::boton_new(id, x, kOkY, -1, plat::sprite(frame::ui_sprites::kIconOk), -1, ok_command, 1)->id;
}

// bok must be cleared here: left set, it would make choose() return early on the next panel and
// give it no OK button. The next talk opens 30 units, half a second, later.
void CTRL_FirstTime::close_panel(int alarm_id) {
  frame::dismiss_buttons(id);
  bok = plat::kNoone;
  panel.close();
  ok = 0;
  frame::set_alarm(id, alarm_id, kPanelGap, frame::kAlarmEventFamily, alarm_id, "");
}

void CTRL_FirstTime::on_user_event(int n) {
  if (n != 10) return;
  const std::string cmd = valueReturn.str();
  if (cmd == "mnSystemStringsLoaded") {
    begin();
  } else if (cmd == "mnGraphLoaded") {
    frame::set_alarm(id, kLiftAlarm, 20, frame::kAlarmEventFamily, kLiftAlarm, "");
  } else if (cmd == "mnEnd1") {
    check_talk = 0;
    open_avatar_panel();
  } else if (cmd.rfind("mnCharaSelect", 0) == 0) {
    const int avatar = choice_number(cmd);
    // A command without a usable number gives -1 and stops here, before chara_version changes.
    if (avatar < 0 || avatar >= kAvatars) return;
    state().chara_version = avatar;
    choose(called_ins, "mnChSel");
  } else if (cmd == "mnChSel") {
    // close_panel() clears bok, so a second OK press finds nothing to close and does not set the
    // alarm again.
    if (bok != plat::kNoone) close_panel(kNameTalkAlarm);
  } else if (cmd == "mnEnd2") {
    auto* board = plat::rt().create<frame::ZLBoard>(0, 0);
    board->myCTRL = id;
    board->valueToReturn = "mnEnd3";
    board->default_string = "";
    board->icon = plat::sprite(kAvatarPortraits);
    board->icon_frame = state().chara_version;
    board->icon_animated = false;
    board->str_desc = frame::system_string_get("s_expl_avatar_name");
    board->zl_board_kind = 1;
    check_talk = 0;
  } else if (cmd == "mnEnd3") {
    frame::state().rescuer = keyboard_return;
    ok = 0;
    alarm[kGreetTimer] = 1;
  } else if (cmd == "mnEnd4") {
    check_talk = 0;
    open_starter_panel();
  } else if (cmd.rfind("mnZorletSelect", 0) == 0) {
    const int kind = choice_number(cmd);
    if (!is_starter_kind(kind)) return;
    zorlet_chosen = kind;
    choose(called_ins, "mnZlSel");
  } else if (cmd == "mnZlSel") {
    if (bok != plat::kNoone) close_panel(kGiftsAlarm);
  } else if (cmd == "mnEnd5") {
    check_talk = 0;
    // The cover gets 60 units, one second, on screen before the save and the room change.
    cover = frame::loading_screen_new()->id;
    frame::set_alarm(id, kSaveAlarm, kCoverUnits, frame::kAlarmEventFamily, kSaveAlarm, "");
  }
}

void CTRL_FirstTime::on_draw_gui() {
  panel.draw_gui(plat::rt().gui_width(), plat::rt().gui_height());
}

}  // namespace startup
