#pragma once
#include <string>

#include "frame/talk_box.h"
#include "home/shop_scenes.h"
#include "platform/instance.h"

// A trader scene: a short talk in the talk box, the trader taking a pose
// for each line, answering the shop when the box has closed. The intro
// first has the trader hop about in puffs of dust.

namespace home {

// One scene of the keeper's, made by croco_scene_start.
class objCrocoScene : public plat::Instance, public frame::TalkListener {
 public:
  ZL_KIND(objCrocoScene)

  // Soft alarms: the talk's start; the intro's flips, its steps and its
  // five jumps (kFirstJumpAlarm and the four after it).
  static constexpr int kTalkAlarm = 2;
  static constexpr int kFlipAlarm = 3;
  static constexpr int kFlipStopAlarm = 5;
  static constexpr int kFaceAlarm = 6;
  static constexpr int kFirstJumpAlarm = 7;
  // Frame timer: the intro's talk start, in frames.
  static constexpr int kIntroTalkTimer = 0;
  // Units from creation to the talk (not the intro's).
  static constexpr double kTalkDelay = 30;
  static constexpr int kTalkHandler = 8;

  ShopScene scene = ShopScene::Standard;
  plat::InstanceId myCTRL = plat::kNoone;
  plat::InstanceId trader = plat::kNoone;
  std::string valueToMenu;
  // The talk box it owns and the line shown, -1 before the first.
  plat::InstanceId myLog = plat::kNoone;
  int line = -1;
  bool talking = false;
  // The intro: the trader's start x.
  double start_x = 0;

  // Starts the scene for the shop `shop` and its trader.
  void begin(ShopScene which, plat::InstanceId shop, plat::InstanceId croco, const std::string& answer);
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}

 private:
  void start_talk();
  void next_line();
  void finish();
  void jump(int k);
  void dust_burst() const;
};

// Creates the scene for the shop and its trader; it records the day of a
// greeting of the day at once, from `game_day`.
objCrocoScene* croco_scene_start(ShopScene which, plat::InstanceId shop, plat::InstanceId trader,
                                 const std::string& answer, double game_day);

}  // namespace home
