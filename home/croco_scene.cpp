/*
 * Plays one talk between the trader and the player from creation to its own destruction.
 * croco_scene_start creates the instance and begin either arms one talk alarm or lays out the
 * whole intro in advance as a set of soft alarms. From then on the talk box drives the scene: each
 * line is posted with the answer "lgTalkNext", which brings the next one, and the box's final
 * "lgEnd" leads to finish, which answers the shop. The trader is looked up by id at each use, so
 * the talk carries on without him.
 */
#include "home/croco_scene.h"

#include <array>

#include "battle/fx_dust.h"
#include "creatures/player.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "home/croco_trader.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"

namespace home {

namespace {

constexpr double kDialogBoxDepth = -8500;
// The intro: flips every 10 units from 20 on, jumps at 60 and every 50
// units after to these places beside the start, the flipping stopping at
// 310, the trader facing forward at 370 and talking 45 frames later.
constexpr double kFirstFlip = 20, kFlipUnits = 10;
constexpr double kFirstJump = 60, kJumpUnits = 50;
// The last offset is 0, so the jump at 60 + 4 * 50 = 260 puts the trader back on his start x
// before the flipping stops.
constexpr std::array<double, 5> kJumpOffsets = {72, -32, 32, -64, 0};
constexpr double kIntroStartOffset = -64;
constexpr double kFlipStop = 310, kFaceForward = 370;
constexpr int kIntroTalkFrames = 45;
constexpr int kHopSounds[2] = {24, 25};
// Six puffs a burst, at 4 to 10 a unit, just in front of the trader.
constexpr int kPuffs = 6;
constexpr double kPuffSlowest = 4, kPuffSpread = 6, kPuffDepth = 0.001;

CrocoTrader* trader_of(plat::InstanceId id) { return plat::rt().get<CrocoTrader>(id); }

}  // namespace

void objCrocoScene::begin(ShopScene which, plat::InstanceId shop, plat::InstanceId croco, const std::string& answer) {
  scene = which;
  myCTRL = shop;
  trader = croco;
  valueToMenu = answer;
  if (which != ShopScene::Intro) {
    arm_after(id, kTalkAlarm, kTalkDelay);
    return;
  }
  CrocoTrader* t = trader_of(trader);
  if (!t) return;
  start_x = t->x;
  t->on_user_event(CrocoTrader::kBackEvent);
  // The shift comes before the burst because the puffs appear at the trader's current x.
  t->x = start_x + kIntroStartOffset;
  dust_burst();
  arm_after(id, kFlipAlarm, kFirstFlip);
  for (size_t k = 0; k < kJumpOffsets.size(); ++k)
    arm_after(id, kFirstJumpAlarm + static_cast<int>(k), kFirstJump + static_cast<double>(k) * kJumpUnits);
  arm_after(id, kFlipStopAlarm, kFlipStop);
  arm_after(id, kFaceAlarm, kFaceForward);
}

void objCrocoScene::dust_burst() const {
  const CrocoTrader* t = trader_of(trader);
  if (!t) return;
  plat::Random& r = plat::looks_random();
  for (int i = 0; i < kPuffs; ++i) {
    auto* puff = plat::rt().create<battle::FX_Dust>(t->x, t->y, t->depth - kPuffDepth);
    puff->direction = r.real(360);
    puff->speed = (kPuffSlowest + r.real(kPuffSpread)) * frame::state().sys_speed;
  }
}

// Offsets count from start_x and not from the current place, so the jumps don't add up. The flip
// alarm is armed again here, which puts the next flip 10 units after the landing.
void objCrocoScene::jump(int k) {
  if (CrocoTrader* t = trader_of(trader)) t->x = start_x + kJumpOffsets[static_cast<size_t>(k)];
  dust_burst();
  arm_after(id, kFlipAlarm, kFlipUnits);
}

void objCrocoScene::on_alarm(int timer) {
  CrocoTrader* t = trader_of(trader);
  if (timer == kTalkAlarm) {
    start_talk();
  } else if (timer == kFlipAlarm) {
    if (t) t->image_xscale = -t->image_xscale;
    frame::sfx_play(kHopSounds[plat::looks_random().integer(1)]);
    // The flip keeps itself going; it ends only when kFlipStopAlarm stops this alarm.
    arm_after(id, kFlipAlarm, kFlipUnits);
  } else if (timer >= kFirstJumpAlarm && timer < kFirstJumpAlarm + static_cast<int>(kJumpOffsets.size())) {
    jump(timer - kFirstJumpAlarm);
  } else if (timer == kFlipStopAlarm) {
    frame::stop_alarm(id, kFlipAlarm);
  } else if (timer == kFaceAlarm) {
    if (t) {
      t->on_user_event(CrocoTrader::kNormalEvent);
      t->image_xscale = CrocoTrader::kScale;
    }
    alarm[kIntroTalkTimer] = kIntroTalkFrames;
  } else if (timer == kIntroTalkTimer) {
    start_talk();
  }
}

void objCrocoScene::start_talk() {
  auto* box = plat::rt().create<frame::TextLog>(0, 0, kDialogBoxDepth);
  box->myCTRL = id;
  box->finalLogReturn = "lgEnd";
  myLog = box->id;
  if (CrocoTrader* t = trader_of(trader)) t->on_user_event(CrocoTrader::kTalkEvent);
  line = -1;
  next_line();
}

void objCrocoScene::next_line() {
  const SceneScript& s = scene_script(scene);
  ++line;
  const size_t at = static_cast<size_t>(line);
  const TraderPose pose = at < s.poses.size() ? s.poses[at] : s.after;
  CrocoTrader* t = trader_of(trader);
  if (t) t->show_pose(pose.picture);
  if (at < s.lines.size()) {
    frame::textlog_add(myLog, scene_line_text(s, at, creatures::player_rescuer()), "lgTalkNext");
    if (t) t->on_user_event(CrocoTrader::kTalkEvent);
    talking = true;
    return;
  }
  if (auto* box = plat::rt().get<frame::TextLog>(myLog)) box->close();
  if (t) {
    t->on_user_event(CrocoTrader::kQuietEvent);
    t->image_index = pose.rest_frame;
  }
}

void objCrocoScene::on_step() {
  if (!talking) return;
  const auto* box = plat::rt().get<frame::TextLog>(myLog);
  // A box that no longer exists counts as finished, so the mouth stops in that case too.
  if (box && box->ok != 1) return;
  talking = false;
  const SceneScript& s = scene_script(scene);
  CrocoTrader* t = trader_of(trader);
  if (!t) return;
  t->on_user_event(CrocoTrader::kQuietEvent);
  const size_t at = static_cast<size_t>(line);
  // This must follow kQuietEvent, which sets the general rest frame and would overwrite the pose's
  // own.
  t->image_index = at < s.poses.size() ? s.poses[at].rest_frame : s.after.rest_frame;
}

void objCrocoScene::on_user_event(int n) {
  if (n != kTalkHandler) return;
  if (logReturn == "lgTalkNext") next_line();
  else if (logReturn == "lgEnd") finish();
}

void objCrocoScene::finish() {
  // The answer goes out while the scene still exists; the destruction comes last because the lines
  // before it read members.
  frame::answer_owner(myCTRL, valueToMenu);
  if (scene == ShopScene::Intro) startup::control_var_set(startup::flags::kShopWelcome, plat::Value(1));
  plat::rt().destroy(this);
}

objCrocoScene* croco_scene_start(ShopScene which, plat::InstanceId shop, plat::InstanceId trader,
                                 const std::string& answer, double game_day) {
  if (scene_script(which).records_day) startup::state().last_shop_day = plat::datetime_day_of_year(game_day);
  auto* s = plat::rt().create<objCrocoScene>(0, 0);
  s->begin(which, shop, trader, answer);
  return s;
}

}  // namespace home
