#pragma once

namespace frame {

// Fades move in steps of a tenth or a twentieth of a unit, which do not add
// up exactly in binary: a value this close to its end has arrived, so ten
// steps of 0.1 take ten frames, not eleven.
inline constexpr double kFadeEpsilon = 1e-9;

// One step up towards `top`, landing on it when within the epsilon.
inline double fade_up(double value, double step, double top = 1) {
  value += step;
  return value >= top - kFadeEpsilon ? top : value;
}

// One step down towards `bottom`, landing on it when within the epsilon.
inline double fade_down(double value, double step, double bottom = 0) {
  value -= step;
  return value <= bottom + kFadeEpsilon ? bottom : value;
}

}  // namespace frame
