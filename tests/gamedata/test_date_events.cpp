/*
 * Checks that number 0 alone picks the festival coin and the first festival icon, while the other
 * numbers tried, negative ones included, fall back to the ordinary pictures.
 */
#include <gtest/gtest.h>

#include "frame/asset_registry.h"
#include "gamedata/date_events.h"
#include "gamedata/state.h"

namespace {

TEST(DateEvents, CoinPicturesAndFestivalIcons) {
  gamedata::reset_state();
  gamedata::db_dateevent_create();
  gamedata::db_dateevent_create();  // building again replaces the table
  const int ordinary = frame::sprite_id("spr_do_coin");
  const int festival = frame::sprite_id("spr_do_festival_coin");
  // Both names must resolve first, or two failed lookups could compare equal.
  ASSERT_GE(ordinary, 0);
  ASSERT_GE(festival, 0);
  EXPECT_EQ(gamedata::dateevent_get_sprite(0), festival);
  for (int kind : {-1, 1, 7}) EXPECT_EQ(gamedata::dateevent_get_sprite(kind), ordinary) << kind;
  EXPECT_EQ(gamedata::get_festival_icon(0), frame::sprite_id("spr_icon_festival_first"));
  for (int icon : {-1, 1, 5}) EXPECT_EQ(gamedata::get_festival_icon(icon), frame::sprite_id("spr_icon_festival"));
}

}  // namespace
