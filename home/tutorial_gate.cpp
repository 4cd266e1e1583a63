#include "home/tutorial_gate.h"

#include <array>

#include "platform/value.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace home {

namespace {

bool flag_set(const char* name) { return startup::control_var_get(name, plat::Value(0)).number() == 1; }

// The first step whose flag is still clear decides what the home offers.
struct GateStep {
  const char* flag;
  HomeGate gate;
};
constexpr std::array<GateStep, 3> kGateSteps = {{
    {startup::flags::kTutorial0, {false, 0, false}},
    {startup::flags::kTutorial2, {true, 2, true}},
    {startup::flags::kTutorial3, {true, 3, false}},
}};

}  // namespace

HomeGate home_gate() {
  for (const GateStep& step : kGateSteps)
    if (!flag_set(step.flag)) return step.gate;
  return HomeGate{};
}

bool first_figure_taps_open() {
  return !flag_set(startup::flags::kTutorial0) ||
         (flag_set(startup::flags::kTutorial2) && flag_set(startup::flags::kTutorial3));
}

}  // namespace home
