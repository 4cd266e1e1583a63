#pragma once
#include "platform/instance.h"

namespace dungeon {

// The scene of the first prayer at a shrine: the music stops, the hall
// rumbles three times while the walker looks round, the pillars rise one
// after the other, a tear of light falls onto the walker and a talk box
// tells of it. When that box is read the scene asks the floor controller
// for the healing ("mnPrayDuvaverarHealing") and goes. It runs on its own
// timers (units of 1/60 s after its creation) and its talk box only.
class objPillarScene : public plat::Instance {
 public:
  ZL_KIND(objPillarScene)
  // Units from the talk box's answer to the controller's healing.
  static constexpr double kEndUnits = 30;

  void on_create() override;
  void on_step() override;
  // Custom event 10: the talk box's answer "mnTearGot".
  void on_user_event(int n) override;
  void on_draw() override {}

  // The timeline step that runs next (the number of steps once all ran).
  int next_step() const { return next_; }

 private:
  void run_due_steps();
  double clock_ = 0;  // units since its creation
  int next_ = 0;
  bool ending_ = false;
  double end_wait_ = 0;
};

// The tear of light of the first prayer: it falls from above the view and
// goes when it reaches the walker.
class FX_SacredItem : public plat::Instance {
 public:
  ZL_KIND(FX_SacredItem)

  void on_create() override;
  void on_step() override;

  double spd = 1;  // room units fallen per 1/60 s
};

}  // namespace dungeon
