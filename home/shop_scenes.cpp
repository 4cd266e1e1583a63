/*
 * Picks the scene a shop visit opens with and supplies its lines, poses and texts from one fixed
 * table. shop_get_scene works on a day already shifted by shop_game_day, and the scene it returns
 * is the index scene_script uses. scene_line_text then turns one line's key into text.
 */
#include "home/shop_scenes.h"

#include <array>
#include <cmath>

#include "frame/ui_text.h"
#include "platform/datetime.h"

namespace home {

namespace {

constexpr TraderPose N0{TraderPicture::Normal, 0}, N1{TraderPicture::Normal, 1};
constexpr TraderPose H0{TraderPicture::Happy, 0}, H1{TraderPicture::Happy, 1};
constexpr double kDayTurnHours = 6;
constexpr int kOctober = 10, kHalloweenDay = 31;
constexpr const char* kNamePlaceholder = "%RESCUERNAME%";

// Indexed by ShopScene.
const std::array<SceneScript, 11>& scripts() {
  // The rows must stand in the order of ShopScene, since scene_script indexes them by the enum's
  // value. Each row gives lines, name marks, poses, the pose afterwards and records_day; rows that
  // omit the last keep false. The table is static, so the references handed out stay valid.
  static const std::array<SceneScript, 11> kScripts = {{
      {{"t_croco1", "t_croco2", "t_croco3", "t_croco4", "t_croco5", "t_croco6", "t_croco7"},
       {false, false, false, false, false, false, true},
       {H1, N0, N1, N1, N1, H0, N1},
       N1},
      {{"t_croco8"}, {true}, {H1}, N1},
      {{"t_croco10", "t_croco11", "t_croco12"}, {false, false, true}, {N1, H0, H1}, N1, true},
      {{"t_croco26", "t_croco27", "t_croco28"}, {false, false, true}, {H0, N1, H0}, N1, true},
      {{"t_croco29", "t_croco30", "t_croco31"}, {false, false, true}, {N0, H1, N1}, N1, true},
      {{"t_croco32", "t_croco33", "t_croco34"}, {false, false, true}, {H1, H0, N1}, N1, true},
      {{"t_croco35", "t_croco36", "t_croco37"}, {false, false, true}, {H0, N1, H0}, N1, true},
      {{"t_croco20", "t_croco21", "t_croco22"}, {false, false, true}, {N1, H0, N0}, N1, true},
      {{"t_croco23", "t_croco24", "t_croco25"}, {false, false, true}, {N1, H0, N0}, N1, true},
      {{"t_croco47", "t_croco48", "t_croco49", "t_croco50"},
       {true, false, false, false},
       {H0, N0, N1, H0},
       N1,
       true},
      {{"t_croco9"}, {false}, {H1}, H1},
  }};
  return kScripts;
}

// The weekday greetings, by weekday 0 (Sunday) to 6.
constexpr std::array<ShopScene, 7> kWeekdayScenes = {ShopScene::Sunday,   ShopScene::Monday, ShopScene::Tuesday,
                                                     ShopScene::Wednesday, ShopScene::Thursday, ShopScene::Friday,
                                                     ShopScene::Saturday};

}  // namespace

const SceneScript& scene_script(ShopScene scene) { return scripts()[static_cast<size_t>(scene)]; }

// 1 November 05:00 becomes 31 October 23:00 and still counts as Halloween; at 06:00 it becomes
// midnight and the new day begins.
double shop_game_day(double local_now) { return plat::datetime_inc_hour(local_now, -kDayTurnHours); }

ShopScene shop_get_scene(double game_day, bool welcome_seen, double last_shop_day) {
  if (!welcome_seen) return ShopScene::Intro;
  // Tested before Halloween and the weekdays, so once a day's greeting is recorded, further visits
  // that day get the standard one, on 31 October too.
  if (static_cast<int>(std::floor(last_shop_day)) == plat::datetime_day_of_year(game_day))
    return ShopScene::Standard;
  if (plat::datetime_month(game_day) == kOctober && plat::datetime_day(game_day) == kHalloweenDay)
    return ShopScene::Halloween;
  // Weekdays count from Sunday as 0, while the enum puts Sunday after Saturday, so the table
  // translates: 0 gives Sunday and 1 Monday.
  return kWeekdayScenes[static_cast<size_t>(plat::datetime_weekday(game_day))];
}

std::string scene_line_text(const SceneScript& script, size_t line, const std::string& rescuer) {
  if (line >= script.lines.size()) return "";
  const std::string text = frame::system_string_get(script.lines[line]);
  // A line without an entry in named counts as unnamed, and its text is returned with no
  // replacement.
  return line < script.named.size() && script.named[line] ? frame::replace_all(text, kNamePlaceholder, rescuer) : text;
}

}  // namespace home
