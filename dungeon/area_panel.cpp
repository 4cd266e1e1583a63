/*
 * Shows one world-map area as a sliding panel and carries out the player's choice there. Opening
 * stores the world and area, then event 0 turns them into header texts and a list of lines that
 * drawing walks from top to bottom. Later steps arrive as command strings through event 10: mnMain
 * builds the buttons, and the others open or close the habitat list, close the panel or go. The
 * battle hand-over record is shared with the startup code, so it is filled before the transition
 * starts.
 */
#include "dungeon/area_panel.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "dungeon/boton_map.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/battle_handover_fills.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace dungeon {

namespace {

using frame::system_string_get;

constexpr double kSlideStep = 10;    // GUI units per unit, leftwards
constexpr double kSlideStart = 100;  // right of the centre when it starts
constexpr double kButtonsY = 440;
constexpr double kButtonInset = 40;
constexpr double kDimmed = 0.5;
// Where the panel's box is drawn: its top, and the width texts wrap at.
constexpr double kPanelTop = 52;
constexpr double kWrapWidth = 320;
constexpr double kLineStep = 20;
constexpr double kParagraphSep = 36;
// The habitat button, to the right of the eggs found.
constexpr double kHabitatX = 120;
constexpr double kHabitatY = 372;
// The fixed texts of the layouts: every dungeon spans levels 1 to 25, and
// every fight is met at level 22 against Elemental type 9.
constexpr const char* kLevelRange = "1-25";
constexpr const char* kRecommendedLevel = "22";
constexpr int kBossElement = 9;
constexpr int kMinimumOverCount = 2;
constexpr const char* kAmountTag = "%ZORLETAMOUNT%";

double gui_centre() { return plat::rt().gui_width() / 2; }

AreaPanelLine label_value(const char* key, const std::string& value) {
  return {AreaPanelLine::Look::LabelValue, system_string_get(key), value};
}
AreaPanelLine heading(const char* key) { return {AreaPanelLine::Look::Heading, system_string_get(key), ""}; }
AreaPanelLine paragraph(const std::string& text) { return {AreaPanelLine::Look::Paragraph, text, ""}; }

// The height a wrapped paragraph takes, as draw_onbar_width lays it out.
double paragraph_height(const std::string& text) {
  plat::TextStyle s;
  s.font = frame::text_draw_state().font;
  s.sep = kParagraphSep;
  s.wrap_width = kWrapWidth * 2;
  // The text is measured with a doubled wrap width and its height halved to get back to GUI units,
  // plus a gap of 6. A measured height of 72 gives 42; one of 20 gives 16, which is raised to
  // kLineStep, 20.
  return std::max(kLineStep, plat::draw::text_height(frame::text_lines(text), s) / 2 + 6);
}

}  // namespace

void AreaPanel::on_create() {
  MapOverlay::on_create();
  slide_x = kSlideStart;
  slide_speed = kSlideStep;
}

void AreaPanel::prepare() {
  str_zone_level = gamedata::world_area_label(current_world, current_area);
  const int kind = gamedata::world_area_get_kind(current_world, current_area, -1);
  str_zone_kind = system_string_get(gamedata::world_area_kind_key(kind));
  str_zone_name = system_string_get(gamedata::world_area_name_key(current_world, current_area));
  icon_zone = plat::sprite(boton_map_icon(kind, area_locked()));
  // Stays -1 for a locked area, which keeps make_buttons from adding the habitat button. The
  // header texts and icon above still use the real kind, held in a local.
  place_kind = -1;
  lines.clear();
  if (area_locked()) {
    prepare_locked();
    return;
  }
  place_kind = kind;
  if (place_kind == gamedata::kAreaDungeon) prepare_dungeon();
  else prepare_fight();
}

void AreaPanel::prepare_dungeon() {
  // Kept in the member because show_habitat later reads the same eggs; they are not gathered again
  // when the list opens.
  stats = dungeon_stats();
  lines = {label_value("s_main_elements", system_string_get("s_none")),
           label_value("s_level_range", kLevelRange),
           heading("s_exploration_progress"),
           label_value("s_current_floor", stats.floor_text),
           label_value("s_floor_record", stats.record_text),
           label_value("s_shrines_found", stats.shrines_text),
           label_value("s_zorlets_found", stats.eggs_text),
           label_value("s_secret_events_found", stats.events_text)};
}

void AreaPanel::prepare_fight() {
  const std::string flag = startup::flags::zorlet_fight(current_world, current_area);
  egg_is_gottten = startup::control_var_get(flag, plat::Value(0)).real() != 0 ? 1 : 0;
  lines = {paragraph(system_string_get("level_desc_w0_lv" + std::to_string(current_area))),
           heading("s_mission_data"),
           label_value("s_recommended_level", kRecommendedLevel),
           label_value("s_boss_element", frame::system_get_type_string(kBossElement)),
           heading("s_rewards"),
           paragraph(system_string_get("s_mysterious_egg"))};
  if (egg_is_gottten) lines.push_back({AreaPanelLine::Look::Completed, system_string_get("s_completed"), ""});
}

void AreaPanel::prepare_locked() {
  lines = {paragraph(system_string_get("s_locked_level_desc")), heading("s_hint"),
           paragraph(system_string_get("level_hint_w0_lv" + std::to_string(current_area)))};
}

// Asked anew on each call, so the layout, the dimmed button and the mnGo check each use the lock
// state at that moment.
bool AreaPanel::area_locked() const { return gamedata::level_is_unlocked(current_world, current_area) == 0; }

bool AreaPanel::outside(double gui_x, double gui_y) const {
  // Measured from the resting centre, without slide_x. With half width 190, a tap at y 200 is
  // outside when 200 from the centre and inside when 150 from it; at y 30 it is never outside,
  // however far to the side.
  return gui_y > kTopBand && (gui_y > kPanelBottom || std::abs(gui_x - gui_centre()) > kPanelHalfWidth);
}

// Runs at opening and again when the habitat list closes, since show_habitat dismisses the
// buttons. It relies on place_kind from prepare.
void AreaPanel::make_buttons() {
  const double w = plat::rt().gui_width();
  if (place_kind == gamedata::kAreaDungeon)
    frame::boton_mini_new(id, gui_centre() + kHabitatX, kHabitatY, 1, system_string_get("s_habitat"), 0, "mnHabitat", 1)
        ->depth = depth - 1;
  frame::boton_new(id, kButtonInset, kButtonsY, 1, plat::sprite("spr_icon_cancel"), 1, "mnClose", 1)->depth =
      depth - 1;
  frame::Boton* go = frame::boton_new(id, w - kButtonInset, kButtonsY, -1, plat::sprite("spr_icon_go"), 1, "mnGo", 1);
  go->depth = depth - 1;
  if (area_locked()) go->alpha_factor = kDimmed;
  startup::battle_handover().current_battle_level_id = current_area;
  ok = 1;
}

void AreaPanel::show_habitat() {
  ok = 0;
  frame::dismiss_buttons(id);
  const int listed = static_cast<int>(stats.eggs.size());
  const bool complete = stats.total_eggs_show == 1;
  // The panel owns this map and keeps it until mnExitHabitat, because the message is given its
  // handle. Egg 0 is stored under 0_kind, 0_version and 0_display, the next under 1_kind and so
  // on.
  habitat_map_ = plat::map_create();
  for (int i = 0; i < listed; ++i) {
    const HabitatEgg& e = stats.eggs[static_cast<size_t>(i)];
    const std::string k = std::to_string(i);
    frame::zl_map_add(habitat_map_, k + "_kind", e.kind);
    frame::zl_map_add(habitat_map_, k + "_version", e.version);
    frame::zl_map_add(habitat_map_, k + "_display", e.registered ? 1 : 0);
  }
  int shown = listed;
  if (!complete) {
    // One empty icon stands for the kinds still unknown.
    const std::string k = std::to_string(listed);
    for (const char* field : {"_kind", "_version", "_display"}) frame::zl_map_add(habitat_map_, k + field, -1);
    ++shown;
  }
  // The count includes the placeholder: with 3 of 5 kinds listed, indexes 0 to 2 are eggs, index 3
  // is the -1 entry and n_elements is 4.
  frame::zl_map_add(habitat_map_, "n_elements", shown);
  // A complete list names the exact number of kinds. Otherwise the text takes the number listed,
  // but at least 2, so 0 or 1 listed also gives 2.
  const std::string body =
      complete ? frame::replace_all(system_string_get("s_area_zorlets_amount"), kAmountTag,
                                    std::to_string(stats.table_kinds))
               : frame::replace_all(system_string_get("s_area_zorlets_over"), kAmountTag,
                                    std::to_string(std::max(kMinimumOverCount, listed)));
  frame::message_zorletlist_new(id, str_zone_name, body, "mnExitHabitat", habitat_map_);
}

void AreaPanel::close_habitat() {
  // The handle is checked before destroying and then reset to -1, so a repeated close does not
  // destroy the map twice. mnMain then brings the buttons back.
  if (plat::map_exists(habitat_map_)) plat::map_destroy(habitat_map_);
  habitat_map_ = -1;
  send_command("mnMain");
}

void AreaPanel::go() {
  if (place_kind == gamedata::kAreaDungeon) {
    // The map saves and enters the floor once the cover answers it; the
    // panel stays until the room changes.
    frame::dismiss_buttons(id);
    ok = 0;
    p_move = 0;
    stay_until_room_ends();
    // The cover answers myCTRL, the panel's opener, not the panel, so the dungeon is entered by
    // the opener's handling of mnDungeonGo.
    frame::loading_screen_leave(myCTRL, "mnDungeonGo");
    return;
  }
  start_fight();
}

void AreaPanel::start_fight() {
  startup::battle_handover().current_battle_level_id = current_area;
  startup::fill_area_fight(current_area);
  // Without a transition the map would wait behind a panel that is gone:
  // the panel closes and answers the map instead.
  if (!startup::start_battle_transition()) {
    close();
    return;
  }
  fade_away();
}

void AreaPanel::on_user_event(int n) {
  if (n == 0) {
    prepare();
    return;
  }
  // Event 0 above runs in any state, as it only lays out texts; commands are dropped while
  // taking_commands is false.
  if (n != 10 || !taking_commands()) return;
  using Handler = std::function<void(AreaPanel&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnMain", [](AreaPanel& p) { p.make_buttons(); }},
      {"mnHabitat", [](AreaPanel& p) { p.show_habitat(); }},
      {"mnExitHabitat", [](AreaPanel& p) { p.close_habitat(); }},
      {"mnClose", [](AreaPanel& p) { p.close(); }},
      {"mnGo",
       [](AreaPanel& p) {
         // A locked area's go button is dimmed and cannot be pressed.
         if (!p.area_locked()) p.go();
       }},
  };
  const auto it = kCommands.find(valueReturn.str());
  if (it != kCommands.end()) it->second(*this);
}

// Each line draws at y and then moves y by its own height: 20 for a value or the completed mark,
// 26 for a heading, the measured height for a paragraph. The dungeon layout has seven values and
// one heading, so from 120 it ends at 286.
void AreaPanel::draw_lines(double left, double right, double top) const {
  const frame::Palette& pal = frame::state().palette;
  double y = top;
  for (const AreaPanelLine& l : lines) {
    switch (l.look) {
      case AreaPanelLine::Look::LabelValue:
        frame::draw_set_halign(plat::HAlign::Left);
        frame::draw_onbar(left, y, l.text);
        frame::draw_set_halign(plat::HAlign::Right);
        frame::draw_onbar(right, y, l.value);
        y += kLineStep;
        break;
      case AreaPanelLine::Look::Heading:
        y += 6;
        frame::draw_set_halign(plat::HAlign::Left);
        frame::draw_onbar_color(left, y, l.text, pal.color_orange);
        y += kLineStep;
        break;
      case AreaPanelLine::Look::Paragraph:
        frame::draw_set_halign(plat::HAlign::Left);
        frame::draw_onbar_width(left, y, l.text, kParagraphSep, kWrapWidth);
        // Must use the same wrap width and separation as the draw call above, or the next line
        // overlaps or leaves a gap.
        y += paragraph_height(l.text);
        break;
      case AreaPanelLine::Look::Completed:
        frame::draw_set_halign(plat::HAlign::Right);
        frame::draw_onbar_color(right, y, l.text, pal.color_info_green);
        y += kLineStep;
        break;
    }
  }
  frame::draw_set_halign(plat::HAlign::Left);
}

void AreaPanel::on_draw_gui() {
  const frame::Palette& pal = frame::state().palette;
  draw_backdrop();
  // Both edges derive from the shifted centre, so the frame, the header and the lines slide as
  // one.
  const double cx = gui_centre() + slide_x;
  const double left = cx - kPanelHalfWidth, right = cx + kPanelHalfWidth;
  plat::draw::round_rect(left, kPanelTop, right, kPanelBottom, 12, pal.color_back, alpha);
  plat::draw::round_rect(left, kPanelTop, right, kPanelBottom, 12, pal.color_blue_border, alpha, true);
  frame::draw_set_alpha(alpha);
  if (icon_zone) plat::draw::sprite(icon_zone, 0, left + 26, kPanelTop + 26, 0.5, 0.5, 0, 0xFFFFFF, alpha);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_color(left + 52, kPanelTop + 10, str_zone_level, pal.color_orange);
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(right - 16, kPanelTop + 10, str_zone_kind, pal.color_orange);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_adjust(left + 52, kPanelTop + 28, str_zone_name, right - left - 70);
  plat::draw::line(left + 14, kPanelTop + 56, right - 14, kPanelTop + 56, 1, pal.color_blue_border, 0.6 * alpha);
  draw_lines(left + 20, right - 20, kPanelTop + 68);
  // The draw alpha is shared state; without this, later drawing would inherit the panel's fade.
  frame::draw_set_alpha(1);
}

AreaPanel* area_panel_open(plat::InstanceId owner, int world, int area, const std::string& answer) {
  auto* panel = plat::rt().create<AreaPanel>(0, 0);
  panel->myCTRL = owner;
  panel->valueToMenu = answer;
  panel->current_world = world;
  panel->current_area = area;
  startup::battle_handover().current_battle_level_id = area;
  // Comes after the assignments because prepare reads current_world and current_area; earlier, it
  // would lay out world 0, area 0.
  panel->on_user_event(0);
  return panel;
}

}  // namespace dungeon
