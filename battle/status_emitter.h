#pragma once
#include "platform/instance.h"

namespace battle {

// Gives off the status particles of one creature figure: poison bubbles on
// the side it faces, sleep marks on the other, confusion puffs over its top,
// each chain every 30 units while its status holds. It measures the figure's
// normal image the frame after it is made; it ends with its figure.
class objBattlePartEmitter : public plat::Instance {
 public:
  ZL_KIND(objBattlePartEmitter)

  plat::InstanceId myCTRL = plat::kNoone;  // the figure served

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_draw() override {}

  // The measures taken from the figure: half width, top (negative) and facing.
  double half_width() const { return w_; }
  double top() const { return t_; }
  double facing() const { return s_; }

 private:
  void measure();
  void side_chain(int alarm, bool& second, bool active, const char* image, double sense);
  void confusion_chain();

  double w_ = 0, t_ = 0, s_ = 1;
  bool poison_second_ = false, sleep_second_ = false;
};

// Makes the status emitter of a figure.
objBattlePartEmitter* status_emitter_create(plat::InstanceId figure);

}  // namespace battle
