#pragma once
#include <cstdint>
#include <string>

#include "platform/instance.h"

namespace battle {

// The result banner at a battle's end: a text over the banner image in the
// middle of the screen. It comes in shrinking from twice its size in 10
// units, stays 60 and goes growing in 10.
class objTextDisplayer : public plat::Instance {
 public:
  ZL_KIND(objTextDisplayer)

  // The text and its colour, given by the maker.
  std::string str;
  uint32_t str_color = 0xFFFFFF;
  // The size it is drawn at: from 2 down to 1 coming in, growing going.
  double scale = 2;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // True once its 60 units are over and it goes.
  bool going() const { return going_; }

 private:
  bool held_ = false;
  bool going_ = false;
};

// The banner of a decided battle: the victory text in white, or the defeat
// text in the game's pink.
objTextDisplayer* result_banner_create(bool victory);

}  // namespace battle
