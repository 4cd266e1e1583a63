#pragma once

// The curves that turn a modifier stage m (-6 to +6) into a factor on a
// stat; each gives 1 at m = 0.

namespace battle {

// Lowest and highest modifier stage.
inline constexpr int kModifierMin = -6;
inline constexpr int kModifierMax = 6;

// Strength curve for str, psy and def: (m + 2) / 2 above 0, 2 / (2 + |m|)
// below.
double strength_curve(int m);
// Accuracy curve for dex and agi: (2m + 6) / 6 above 0, 6 / (6 + 2|m|)
// below.
double accuracy_curve(int m);
// Evasion curve for avd: the accuracy curve of -m, so a raised evasion
// makes a combatant harder to hit.
double evasion_curve(int m);

}  // namespace battle
