/*
 * Takes a Zorlet from the options menu to its removal, driven by command strings. Showing the menu
 * locks the view's swiping; choosing to remove either refuses with a message or computes the
 * refund and asks in a box, whose answer comes back as another command. The flags of the view (ok,
 * options_shown, swipe_enabled) are shared state, and hide_menu() is where refusal, cancelling,
 * keeping and giving all meet to restore them. Between the question and its answer the offered
 * amounts and the sharing list in the frame state are held.
 */
#include "creature_screens/give_away.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "creature_screens/zorlet_view.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/message.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/save_set.h"

namespace creature_screens {

namespace {

// The options, top to bottom: text key and command ("" never reacts).
struct Option {
  const char* text;
  const char* command;
};
constexpr std::array<Option, 3> kOptions{
    {{"s_transfer_to_CR", "mnRemove"}, {"s_send_to_friend", ""}, {"s_cancel", "mnMenuCancel"}}};
constexpr double kOptionsTop = 220, kOptionsStep = 80, kOptionDelay = 4;
constexpr double kDimmed = 0.5;
constexpr double kShadeWidth = 300, kShadeMax = 0.6, kShadeFade = 0.06;
constexpr int kCellCount = 1;

std::string text(const char* key) { return frame::system_string_get(key); }

std::string replaced(std::string s, const std::string& what, const std::string& by) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // cannot loop forever.
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + by.size())) s.replace(at, what.size(), by);
  return s;
}

}  // namespace

bool GiveAway::command(const std::string& command) {
  static const std::unordered_map<std::string, std::function<void(GiveAway&)>> kCommands{
      {"mnMenu", [](GiveAway& g) { g.show_menu(); }},
      {"mnMenuCancel", [](GiveAway& g) { g.hide_menu(); }},
      {"mnRemove", [](GiveAway& g) { g.request(); }},
      {"mnRemoveZLNo", [](GiveAway& g) { g.keep(); }},
      {"mnRemoveZLYes", [](GiveAway& g) { g.give(); }},
  };
  const auto it = kCommands.find(command);
  // An unknown command changes nothing, and false lets the caller try it elsewhere.
  if (it == kCommands.end()) return false;
  it->second(*this);
  return true;
}

void GiveAway::step(double f) {
  // At f = 1 the shade takes ten steps between 0 and 0.6, and it can turn round halfway because it
  // moves from its current value.
  shade_alpha = shade_shown ? std::min(kShadeMax, shade_alpha + kShadeFade * f)
                            : std::max(0.0, shade_alpha - kShadeFade * f);
}

void GiveAway::draw() const {
  if (shade_alpha <= 0) return;
  auto& r = plat::rt();
  plat::draw::rect(r.gui_width() - kShadeWidth, 0, r.gui_width(), r.gui_height(), 0x000000, shade_alpha);
}

void GiveAway::set_buttons_alpha(double alpha) {
  plat::rt().each<frame::Boton>([alpha](frame::Boton& b) { b.alpha_factor = alpha; });
}

void GiveAway::show_menu() {
  // A repeated command would create a second set of buttons and lose the ids of the first.
  if (view_.options_shown || view_.ok != 1) return;
  // Runs before the options are created, so it leaves their opacity alone.
  set_buttons_alpha(kDimmed);
  view_.swipe_enabled = false;
  view_.star_armed = false;
  view_.options_shown = true;
  auto& r = plat::rt();
  for (size_t i = 0; i < kOptions.size(); ++i) {
    // The options sit at heights 220, 300 and 380, with delays of 1, 5 and 9.
    frame::BotonTXT* b = frame::boton_txt_new(view_.id, r.gui_width(), kOptionsTop + kOptionsStep * static_cast<double>(i),
                                              -1, text(kOptions[i].text), -1, kOptions[i].command,
                                              1 + kOptionDelay * static_cast<double>(i), nullptr);
    b->depth = view_.depth - 10;
    if (*kOptions[i].command == '\0') b->alpha_factor = kDimmed;
    options[i] = b->id;
  }
  shade_shown = true;
}

void GiveAway::dismiss_options() {
  auto& r = plat::rt();
  for (plat::InstanceId& b : options) {
    // The ids are reset after use, so hide_menu() can call this again when request() has already
    // dismissed the options.
    if (r.exists(b)) r.user_event(b, 10);
    b = plat::kNoone;
  }
  shade_shown = false;
}

void GiveAway::hide_menu() {
  view_.swipe_enabled = true;
  dismiss_options();
  set_buttons_alpha(1);
  // Must follow the reset of all buttons to 1, which would otherwise light up the skills button of
  // an egg.
  if (auto* skills = plat::rt().get<frame::Boton>(view_.bt_skills))
    skills->alpha_factor = view_.member.egg ? kDimmed : 1;
  view_.options_shown = false;
  view_.ok = 1;
}

void GiveAway::request() {
  // Holds the view while a box is open; both refusals answer with mnMenuCancel, so hide_menu()
  // sets it back to 1.
  view_.ok = 0;
  dismiss_options();
  const int zl = view_.member.id;
  const std::vector<int> team = creatures::team_ids();
  // Checked before the team, so a favourite that is also a team member gets the favourite message.
  if (creatures::zorlet_is_favourite(zl) == 1) {
    frame::message_new(view_.id, text("al_header_send_zorlet"), text("al_body_send_zorlet_fav"), "mnMenuCancel");
    return;
  }
  if (std::find(team.begin(), team.end(), zl) != team.end()) {
    frame::message_new(view_.id, text("al_header_send_zorlet"), text("al_body_send_zorlet_team"), "mnMenuCancel");
    return;
  }
  // Kept until the answer, so give() pays exactly the amounts the box showed.
  offered = zorlet_refund(zl);
  free_sharing_list();
  const int list = plat::list_create();
  plat::list_get(list)->push_back(plat::Value(zl));
  frame::state().sharing_list = list;
  const std::string sub = replaced(replaced(text("s_ex_magma_coins"), "%MAGMAGEMS%", std::to_string(offered.gems)),
                                   "%COINS%", std::to_string(offered.coins));
  frame::message_choice_new(view_.id, text("al_header_transfer_to_CR"), text("al_body_transfer_to_CR"),
                            text("al_bt_transfer_yes"), "mnRemoveZLYes", text("s_cancel"), "mnRemoveZLNo",
                            plat::sprite("spr_icon_give_away"), plat::sprite("spr_icon_cancel"), kCellCount, 0, sub,
                            nullptr, nullptr);
}

void GiveAway::free_sharing_list() {
  // A negative id means there is no list; resetting to -1 keeps a second call from destroying the
  // same list twice.
  int& list = frame::state().sharing_list;
  if (list >= 0) plat::list_destroy(list);
  list = -1;
}

void GiveAway::keep() {
  free_sharing_list();
  hide_menu();
}

void GiveAway::give() {
  free_sharing_list();
  const int zl = view_.member.id;
  gamedata::system_coins_add(static_cast<double>(offered.coins));
  gamedata::inventory_add_magmagems(static_cast<double>(offered.gems));
  auto& cycle = view_.cycle;
  if (view_.cycle_index >= 0 && view_.cycle_index < static_cast<int>(cycle.size()))
    cycle.erase(cycle.begin() + view_.cycle_index);
  creatures::zorlet_remove(zl);
  // A set not written whole is told by the save itself; the change stays
  // in memory for the next save.
  const bool main_written = startup::zl_game_save_all();
  // The second set is written only when the first succeeded.
  last_saved = main_written && startup::zl_game_save_all_bk();
  hide_menu();
  // Has to come before the modulo below, which would divide by zero on an empty cycle.
  if (cycle.empty()) {
    view_.send_command("mnClose", view_.id);
    return;
  }
  auto& r = plat::rt();
  if (r.exists(view_.figure)) r.destroy(view_.figure);
  view_.figure = plat::kNoone;
  // Erasing moved the next member into this index, so only the end needs wrapping: giving away
  // index 2 of 3 leaves two members, and 2 % 2 shows index 0.
  view_.cycle_index %= static_cast<int>(cycle.size());
  view_.send_command("mnZorletLoad", view_.id);
}

}  // namespace creature_screens
