/*
 * Plays a one-time story scene in the dungeon: a messenger runs up to the walker, talks, hands
 * over a gift, talks again and runs off. The scene object is a stage machine. An answer from the
 * messenger or a talk starts a pause alarm, and when it ends advance moves to the next stage and
 * sets off its action. A story flag, set at the very end, keeps the scene from playing again.
 */
#include "dungeon/bell_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_element.h"
#include "dungeon/scene_talk.h"
#include "frame/boton.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace dungeon {

namespace {

constexpr int kGiftItem = 21;
constexpr int kGiftSound = 13;
constexpr int kVoice = 0;
constexpr double kRunImageSpeed = 0.18;
constexpr double kStandImageSpeed = 0.1;
// Where the messenger comes from, stands and goes, from the walker.
constexpr double kArriveFrom = -192;
constexpr double kStandAt = -32;
constexpr double kLeaveTo = 192;
constexpr double kGiftAbove = 40;
// Units between the scene's moments.
constexpr double kPause = 30;
constexpr double kGiftShown = 60;
// The two conversations, by their first and last line.
constexpr int kFirstTalk[2] = {78, 84};
constexpr int kSecondTalk[2] = {85, 93};
constexpr const char* kNamePlaceholder = "%RESCUERNAME%";

bool bell_scene_done() {
  return startup::control_var_get(startup::flags::kStoryVar0, plat::Value(0)).real() == 1;
}

void open_talk(plat::InstanceId scene, const int (&lines)[2], const std::string& answer) {
  std::vector<std::string> texts;
  // Both ends are included, so the first talk, 78 to 84, has 7 texts with the keys t_conver78 to
  // t_conver84.
  for (int n = lines[0]; n <= lines[1]; ++n)
    texts.push_back(frame::replace_all(frame::system_string_get("t_conver" + std::to_string(n)), kNamePlaceholder,
                                       frame::state().rescuer));
  scene_talk_open(scene, answer, kVoice, std::move(texts));
}

// Only shows the item and plays the sound; the item enters the inventory in the Leaving stage.
// Without a walker nothing is shown, yet advance still starts the timer and the scene goes on.
void show_gift(const objDungeonChara* walker) {
  if (!walker) return;
  frame::objFloatingInfo* toast =
      frame::floating_worldtext_new(walker->x, walker->y - kGiftAbove, gamedata::item_get_name(kGiftItem), "",
                                    plat::sprite("spr_item_icons"), nullptr, 0xFFFFFF);
  if (toast) toast->left_sub = static_cast<int>(gamedata::item_get_subimage(kGiftItem));
  frame::sfx_play(kGiftSound);
}

}  // namespace

void objDungeonMannequin::on_create() {
  sprite_index = plat::sprite("spr_mannequin_run");
  depth = floor_depth(y);
}

void objDungeonMannequin::run_to(double y_to, bool off) {
  target_y = y_to;
  leaving = off;
  standing = false;
  sprite_index = plat::sprite("spr_mannequin_run");
  i_spd = kRunImageSpeed;
}

void objDungeonMannequin::on_step() {
  const double f = frame::state().sys_speed;
  image_speed = i_spd * f;
  depth = floor_depth(y);
  // Once standing, the step ends here, so mnArrived is sent once per run.
  if (standing) return;
  y += kRunSpeed * f;
  if (y < target_y) return;
  // A long step can pass the target, so y is set back to it and the depth worked out again. The
  // check above suits targets at a larger y; a smaller one would be jumped to on the next step.
  y = target_y;
  depth = floor_depth(y);
  if (leaving) {
    plat::rt().destroy(this);
    frame::answer_owner(scene, "mnGone");
    return;
  }
  standing = true;
  sprite_index = plat::sprite("spr_mannequin_stand");
  image_index = 0;
  i_spd = kStandImageSpeed;
  frame::answer_owner(scene, "mnArrived");
}

void objDungeonMannequin::on_draw() {
  plat::draw::sprite(plat::sprite("spr_mannequin_shadow"), 0, x, y);
  draw_self();
}

void Scene_Bell_Launch::on_create() {
  visible = false;
  if (bell_scene_done()) plat::rt().destroy(this);
}

void Scene_Bell_Launch::on_user_event(int n) {
  // The stage check ignores further start events once the scene runs. Without a walker, start
  // leaves the stage at Waiting, so a later event can try again.
  if (n == kStartEvent && stage_ == Stage::Waiting && !bell_scene_done()) start();
  if (n == 10) on_answer(valueReturn.str());
}

void Scene_Bell_Launch::start() {
  objDungeonChara* walker = dungeon_walker();
  if (!walker) return;
  stage_ = Stage::Arriving;
  walker->move_enabled = 0;
  if (CTRL_Dungeon* ctrl = dungeon_controller()) {
    ctrl->ok = 0;
    ctrl->info_display = 0;
  }
  frame::dismiss_buttons();
  auto* m = plat::rt().create<objDungeonMannequin>(walker->x, walker->y + kArriveFrom);
  // Set before the run, as the messenger sends its answers to this id. The run covers 160 units,
  // from 192 to 32 short of the walker's y.
  m->scene = id;
  m->run_to(walker->y + kStandAt, false);
  mannequin_ = m->id;
  toRun = 1;
  frame::bgm_play(frame::kTrackFanfare);
}

// Each answer is taken once, in the stage that waits for it.
void Scene_Bell_Launch::on_answer(const std::string& answer) {
  const struct {
    Stage stage;
    const char* answer;
  } kAwaited[] = {{Stage::Arriving, "mnArrived"},
                  {Stage::FirstTalk, "mnEnd1"},
                  {Stage::SecondTalk, "mnEnd2"},
                  {Stage::Leaving, "mnGone"}};
  // The stage changes only when the alarm fires, so during the pause the awaited answer still
  // matches. The alarm check drops a repeat, which would otherwise restart the pause.
  for (const auto& a : kAwaited)
    if (a.stage == stage_ && answer == a.answer && frame::get_alarm(id, kStepAlarm) < 0) {
      if (stage_ == Stage::Arriving) toRun = 0;
      if (stage_ == Stage::Leaving) toRun2 = 0;
      wait_units(kPause);
    }
}

void Scene_Bell_Launch::wait_units(double units) {
  frame::set_alarm(id, kStepAlarm, units, frame::kAlarmEventFamily, kStepAlarm, "");
}

void Scene_Bell_Launch::on_alarm(int timer) {
  if (timer == kStepAlarm) advance();
}

void Scene_Bell_Launch::advance() {
  const objDungeonChara* walker = dungeon_walker();
  switch (stage_) {
    case Stage::Arriving:
      stage_ = Stage::FirstTalk;
      open_talk(id, kFirstTalk, "mnEnd1");
      return;
    case Stage::FirstTalk:
      stage_ = Stage::Gift;
      show_gift(walker);
      wait_units(kGiftShown);
      return;
    case Stage::Gift:
      stage_ = Stage::SecondTalk;
      open_talk(id, kSecondTalk, "mnEnd2");
      return;
    case Stage::SecondTalk:
      stage_ = Stage::Leaving;
      toRun2 = 1;
      // Looked up by id, as the messenger may be gone. In that case no mnGone would come, so the
      // pause alone leads on to the closing work.
      if (auto* m = plat::rt().get<objDungeonMannequin>(mannequin_))
        m->run_to((walker ? walker->y : m->y) + kLeaveTo, true);
      else
        wait_units(kPause);
      return;
    case Stage::Leaving:
      stage_ = Stage::Closing;
      // Gift and flag are written together at the end, so a scene cut short before this point
      // gives neither and can play again.
      gamedata::inventory_add(kGiftItem, 1);
      startup::control_var_set(startup::flags::kStoryVar0, plat::Value(1));
      if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->send_command("mnZLClose");
      frame::bgm_play(frame::kTrackShrine);
      plat::rt().destroy(this);
      return;
    default:
      return;
  }
}

}  // namespace dungeon
