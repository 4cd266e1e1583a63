/*
 * Resolves a font number to a font through the asset table's names, falling back to the default
 * font when either the name or the font is missing.
 */
#include "frame/fonts.h"

#include "frame/asset_registry.h"

namespace frame {

const plat::Font* font_by_number(int number) {
  const char* name = font_name(number);
  const plat::Font* f = name ? plat::font(name) : nullptr;
  return f ? f : plat::default_font();
}

const plat::Font* font_of(FontRole role) { return font_by_number(static_cast<int>(role)); }

}  // namespace frame
