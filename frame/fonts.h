#pragma once
#include "platform/assets.h"

namespace frame {

// The game's fonts by role (fonts 0 to 8 of the asset table). All texts
// are drawn at half the font's size.
enum class FontRole { Ui = 0, Body = 1, Button = 2, Small = 3, Badge = 4, Title = 5, Keyboard = 6, Huge = 7, Log = 8 };

// The font of a role; the default font when the asset is missing.
const plat::Font* font_of(FontRole role);
const plat::Font* font_by_number(int number);

}  // namespace frame
