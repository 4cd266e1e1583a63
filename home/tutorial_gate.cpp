/*
 * Turns the tutorial's control flags into what the home offers, and opens its bubbles. The flags
 * are read afresh on each call, so a changed flag counts at the next one.
 */
#include "home/tutorial_gate.h"

#include <array>

#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "platform/runtime.h"
#include "platform/value.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace home {

namespace {

constexpr double kBubbleDepth = -900;

bool flag_set(const char* name) { return startup::control_var_get(name, plat::Value(0)).number() == 1; }

// The first step whose flag is still clear decides what the home offers.
struct GateStep {
  const char* flag;
  HomeGate gate;
};
// The order matters: with kTutorial0 and kTutorial2 set but kTutorial3 clear, the first two rows
// are passed over and the third gives bubble 3.
constexpr std::array<GateStep, 3> kGateSteps = {{
    {startup::flags::kTutorial0, {false, 0, false}},
    {startup::flags::kTutorial2, {true, 2, true}},
    {startup::flags::kTutorial3, {true, 3, false}},
}};

}  // namespace

HomeGate home_gate() {
  for (const GateStep& step : kGateSteps)
    if (!flag_set(step.flag)) return step.gate;
  // With the three flags set, the defaults apply: buttons shown, no bubble, nothing dimmed.
  return HomeGate{};
}

bool first_figure_taps_open() {
  return !flag_set(startup::flags::kTutorial0) ||
         (flag_set(startup::flags::kTutorial2) && flag_set(startup::flags::kTutorial3));
}

plat::InstanceId tutorial_bubble_open(int n, double gui_x, double gui_y, int corner) {
  frame::tutorials_close_all();
  auto* b = plat::rt().create<frame::objTutorialDisplay>(gui_x, gui_y, kBubbleDepth);
  const std::string number = std::to_string(n);
  b->str_main = frame::system_string_get("tu_header_" + number);
  b->str_desc = frame::system_string_get("tu_body_" + number);
  b->corner = corner;
  // Raised last, so that the event finds the texts and the corner already filled in.
  b->on_user_event(0);
  return b->id;
}

}  // namespace home
