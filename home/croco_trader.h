#pragma once
#include "frame/obj_alarm.h"
#include "home/shop_scenes.h"
#include "platform/instance.h"
#include "platform/sprite.h"

// The shop's keeper: he blinks, moves his mouth while he talks, smiles,
// and answers a tap with a quip; the shop tells him of its purchases, its
// tab and its drags.

namespace home {

// Runs alarm event `alarm` of an instance of the shop `units` from now.
inline void arm_after(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

// The keeper in the shop's world view, drawn at kScale.
class CrocoTrader : public plat::Instance {
 public:
  ZL_KIND(CrocoTrader)

  // Custom events: start and stop talking, the back view, the normal
  // picture standing still.
  static constexpr int kTalkEvent = 0;
  static constexpr int kQuietEvent = 1;
  static constexpr int kBackEvent = 2;
  static constexpr int kNormalEvent = 3;
  // Soft alarms: the mouth's toggle, a blink and its end, a smile's end.
  static constexpr int kMouthAlarm = 0;
  static constexpr int kBlinkAlarm = 1;
  static constexpr int kBlinkEndAlarm = 2;
  static constexpr int kSmileEndAlarm = 11;
  // Units a smile lasts, a blink lasts and between mouth toggles.
  static constexpr double kSmileUnits = 90;
  static constexpr double kBlinkUnits = 5;
  static constexpr double kMouthUnits = 10;
  // How far above him his quips float, in world units.
  static constexpr double kQuipRise = 64;
  // He is drawn at this share of his pictures' size.
  static constexpr double kScale = 0.4;
  // The frame he rests on (mouth closed).
  static constexpr int kRestFrame = 1;

  const plat::Sprite* sp_normal = nullptr;
  const plat::Sprite* sp_eyes = nullptr;
  const plat::Sprite* sp_back = nullptr;
  const plat::Sprite* sp_happy = nullptr;
  bool smiling = false;
  bool selected = false;
  bool showing_back = false;
  // The shop controller, whose `ok` lets taps through.
  plat::InstanceId myCTRL = plat::kNoone;
  // The shop's tab: the home styles tab (2) shows a dark backdrop over him.
  int tab = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  void on_press() override;
  void on_pointer_leave() override { selected = false; }
  void on_global_release() override;
  void on_draw() override;

  // Shows a scene's pose picture; the happy one makes him smile.
  void show_pose(TraderPicture picture);
  // A purchase: after an item or a decoration piece a thank-you quip and a
  // smile; nothing after a home style.
  void item_bought(bool home_style);
  // A list drag started: a pending tap is dropped.
  void drag_started() { selected = false; }
  // Whether a tap on him gives a quip now.
  bool takes_taps() const;

 private:
  void smile_with(const std::string& key, const plat::Sprite* icon);
};

// The thank-you quip's key after a purchase (r in [0, 1)): "t_croco13" to
// "t_croco19"; the quip's key after a tap: "t_croco38" to "t_croco46".
std::string thanks_quip_key(double r);
std::string tap_quip_key(double r);

}  // namespace home
