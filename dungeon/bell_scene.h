#pragma once
#include "platform/instance.h"

namespace dungeon {

// The messenger of the bell scene: it runs in from above the walker, stands
// while it talks and runs off below, drawn over its shadow among the
// floor's figures. Each time it reaches `target_y` it stops and answers its
// scene "mnArrived" (or, running off, "mnGone" just before it goes).
class objDungeonMannequin : public plat::Instance {
 public:
  ZL_KIND(objDungeonMannequin)
  // Room units run per 1/60 s.
  static constexpr double kRunSpeed = 2;

  plat::InstanceId scene = plat::kNoone;
  double target_y = 0;
  bool leaving = false;
  bool standing = false;
  double i_spd = 0;  // images per 1/60 s

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  // Runs to a room height: down from above to stand, or off below to go.
  void run_to(double y_to, bool off);
};

// The bell scene, placed on a walkable cell of the shrine room; it runs
// once in the whole game, the first time the walker stops on its cell
// (custom event 15): the walker and the floor stop, a messenger runs in,
// talks, hands over key item 21 and runs off; at the very end the item is
// added, "story_var_0" is set and the floor controller is answered
// "mnZLClose". Once that flag is set the scene removes itself at creation.
class Scene_Bell_Launch : public plat::Instance {
 public:
  ZL_KIND(Scene_Bell_Launch)
  // The custom event that starts it, and its soft alarm.
  static constexpr int kStartEvent = 15;
  static constexpr int kStepAlarm = 0;

  // The messenger is walking in (`toRun`) or off (`toRun2`).
  int toRun = 0;
  int toRun2 = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  // 10: the answers of its talk boxes and its messenger; 15: start.
  void on_user_event(int n) override;
  void on_draw() override {}

  // Whether it has started.
  bool running() const { return stage_ != Stage::Waiting; }

 private:
  enum class Stage { Waiting, Arriving, FirstTalk, Gift, SecondTalk, Leaving, Closing };
  void start();
  void on_answer(const std::string& answer);
  void advance();
  void wait_units(double units);
  Stage stage_ = Stage::Waiting;
  plat::InstanceId mannequin_ = plat::kNoone;
};

}  // namespace dungeon
