/*
 * Turns the current settings into six tile descriptions, built afresh on every call with nothing
 * kept between calls. The values are read from the shared frame and start-up states and leave as
 * UI text keys plus a literal suffix, so a tile shows a changed setting only when the caller asks
 * again.
 */
#include "startup/config_options.h"

#include "frame/state.h"
#include "platform/rounding.h"
#include "startup/state.h"

namespace startup {

namespace {

struct QualityText {
  const char* key;
  const char* height;
};

// By graphics quality 0 to 3; any other value reads as the last entry.
constexpr std::array<QualityText, 5> kQualityTexts = {{{"s_grph_low", " (240p)"},
                                                       {"s_grph_normal", " (480p)"},
                                                       {"s_grph_good", " (720p)"},
                                                       {"s_grph_great", " (960p)"},
                                                       {"s_grph_wasteful", " (1440p)"}}};

QualityText quality_text(double config_quality) {
  // Rounding halves to even sends 2.5 to 2 and 3.5 to 4. The upper bound is the size less one, 4,
  // so 3 is the highest value indexed directly; 4, 9 and -1 all skip the cast and get the 1440p
  // entry.
  const double q = plat::round_half_even(config_quality);
  if (q >= 0 && q < static_cast<double>(kQualityTexts.size()) - 1) return kQualityTexts[static_cast<size_t>(q)];
  return kQualityTexts.back();
}

const char* on_off(bool on) { return on ? "s_enabled" : "s_disabled"; }

ConfigOption graphics_option(const frame::State& fr) {
  // Battery saving hides the stored quality and dims the tile. config_quality itself is left
  // untouched, so its text returns once saving is off.
  if (fr.config_saving == 1) {
    return {"s_graphics", "s_battery_saving_enabled", "", "mnGraphics", true, "spr_icon_cfg_graphics"};
  }
  const QualityText q = quality_text(fr.config_quality);
  return {"s_graphics", q.key, q.height, "mnGraphics", false, "spr_icon_cfg_graphics"};
}

}  // namespace

std::array<ConfigOption, 6> config_options() {
  const frame::State& fr = frame::state();
  const bool music_on = plat::round_half_even(fr.config_bgm_enabled) == 1;
  return {{
      {"s_language", fr.game_lang == "es" ? "s_spanish" : "s_english", "", "mnLanguage", false,
       "spr_icon_cfg_language"},
      {"s_locked", "s_locked_desc", "", "none", true, "spr_icon_cfg_locked"},
      {"s_sound", on_off(music_on), "", "mnAudio", true, "spr_icon_cfg_sound"},
      {"s_notifications", state().config_notifications == 1 ? "s_notif_display" : "s_notif_hide", "",
       "mnNotifications", false, "spr_icon_cfg_notifications"},
      graphics_option(fr),
      {"s_battery_saving", on_off(fr.config_saving == 1), "", "mnSaving", false, "spr_icon_cfg_battery"},
  }};
}

}  // namespace startup
