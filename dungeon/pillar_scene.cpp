#include "dungeon/pillar_scene.h"

#include <array>
#include <string>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_element.h"
#include "dungeon/sacred_pillar.h"
#include "dungeon/scene_talk.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

// Walker facings.
constexpr int kUp = 90, kDown = 270, kRight = 0, kLeft = 180;
constexpr int kNone = -1;
constexpr int kStopMusic = -2;
constexpr int kRumbleSound = 30;
constexpr int kTearSound = 18;
constexpr int kTalkVoice = 3;
// A pillar rises after 20 units and up to 60 more; rounding a real in
// [0, 60) makes both end values half as likely as the others.
constexpr double kPillarDelayBase = 20;
constexpr double kPillarDelaySpread = 60;
// The tear starts this far above the view's top edge.
constexpr double kTearAbove = 16;
constexpr double kTearImageSpeed = 0.2;

void face(int direction) {
  if (objDungeonChara* w = dungeon_walker()) {
    w->direction = direction;
    w->show_figure(false);
  }
}

void light_pillars() {
  plat::rt().each<objSacredPillar>([](objSacredPillar& p) {
    const double delay = kPillarDelayBase + plat::round_half_even(plat::looks_random().real(kPillarDelaySpread));
    frame::set_alarm(p.id, objSacredPillar::kLightAlarm, delay, frame::kCustomEventFamily,
                     objSacredPillar::kLightEvent + 10, "");
  });
}

void drop_tear() {
  const objDungeonChara* w = dungeon_walker();
  const double x = w ? w->x : plat::rt().view().x + plat::rt().view().w / 2;
  plat::rt().create<FX_SacredItem>(x, plat::rt().view().y - kTearAbove);
}

void tell_of_tear(plat::InstanceId scene) {
  scene_talk_open(scene, "mnTearGot", kTalkVoice,
                  {frame::system_string_get("s_sacred_tear_got1"), frame::system_string_get("s_sacred_tear_got2"),
                   frame::system_string_get("s_sacred_tear_got3")});
}

// One moment of the scene: when it comes (units after the creation), the
// camera shake, where the walker turns, the music and sound asked for
// (kNone for nothing) and what else happens then.
struct Step {
  double at;
  int shake;
  int facing;
  int music;
  int sound;
  void (*also)(plat::InstanceId scene);
};

constexpr std::array<Step, 8> kTimeline{{
    {0, 0, kNone, kStopMusic, kNone, nullptr},
    {30, 0, kNone, kNone, kRumbleSound, nullptr},
    {120, 2, kDown, frame::kTrackRumble, kNone, nullptr},
    {180, 5, kRight, frame::kTrackRumble, kNone, nullptr},
    {300, 24, kLeft, frame::kTrackRumble, kNone, nullptr},
    {330, 0, kDown, kNone, kNone, [](plat::InstanceId) { light_pillars(); }},
    {560, 0, kUp, kNone, kRumbleSound, [](plat::InstanceId) { drop_tear(); }},
    {710, 0, kNone, kNone, kTearSound, tell_of_tear},
}};

}  // namespace

void objPillarScene::on_create() {
  visible = false;
  run_due_steps();
}

// Its own clock, so that no step's lateness at a low frame rate adds up.
void objPillarScene::on_step() {
  const double f = frame::state().sys_speed;
  if (ending_) {
    end_wait_ -= f;
    if (end_wait_ > 0) return;
    if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->send_command("mnPrayDuvaverarHealing");
    plat::rt().destroy(this);
    return;
  }
  clock_ += f;
  run_due_steps();
}

void objPillarScene::on_user_event(int n) {
  if (n != 10 || valueReturn.str() != "mnTearGot" || ending_ || next_ < static_cast<int>(kTimeline.size())) return;
  ending_ = true;
  end_wait_ = kEndUnits;
}

void objPillarScene::run_due_steps() {
  while (next_ < static_cast<int>(kTimeline.size()) && kTimeline[static_cast<std::size_t>(next_)].at <= clock_) {
    const Step& s = kTimeline[static_cast<std::size_t>(next_++)];
    if (s.shake > 0) frame::camera_shake(s.shake);
    if (s.facing != kNone) face(s.facing);
    if (s.music == kStopMusic) frame::bgm_stop();
    else if (s.music != kNone) frame::bgm_play(s.music);
    if (s.sound != kNone) frame::sfx_play(s.sound);
    if (s.also) s.also(id);
  }
}

void FX_SacredItem::on_create() {
  sprite_index = plat::sprite("spr_shrine_tear");
  depth = floor_depth(y);
}

void FX_SacredItem::on_step() {
  const double f = frame::state().sys_speed;
  image_speed = kTearImageSpeed * f;
  y += spd * f;
  depth = floor_depth(y);
  const objDungeonChara* w = dungeon_walker();
  // Without a walker to catch it, it falls out of the view.
  const bool caught = w ? floor_shapes_overlap(x, y, w->x, w->y) : y > plat::rt().view().y + plat::rt().view().h;
  if (caught) plat::rt().destroy(this);
}

}  // namespace dungeon
