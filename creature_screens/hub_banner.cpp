/*
 * Paints the banner as two draws of one sprite at the same point, the second flipped sideways by a
 * negative x scale.
 */
#include "creature_screens/hub_banner.h"

#include "platform/assets.h"
#include "platform/draw.h"

namespace creature_screens {

namespace {

constexpr double kBannerScale = 0.5;
constexpr const char* kBannerSprite = "spr_hub_banner";

}  // namespace

void draw_hub_banner(double cx, double y, double alpha) {
  const plat::Sprite* banner = plat::sprite(kBannerSprite);
  for (double side : {1.0, -1.0})
    plat::draw::sprite(banner, 0, cx, y, side * kBannerScale, kBannerScale, 0, 0xFFFFFF, alpha);
}

}  // namespace creature_screens
