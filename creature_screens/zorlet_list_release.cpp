// Release mode of the Zorlet list: up to 20 picks of the tab are given
// away at once for magma gems and coins after a confirmation that shows
// them; the release is a save point for both save sets.
#include <algorithm>

#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "frame/boton.h"
#include "frame/message.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/save_set.h"

namespace creature_screens {

namespace {

constexpr double kReleaseDimmed = 0.4;
constexpr double kBottomY = 440, kBottomSide = 40;

std::string text(const char* key) { return frame::system_string_get(key); }

std::string replaced(std::string s, const std::string& what, const std::string& by) {
  // The search goes on after the inserted text, so a replacement that contains the placeholder
  // cannot loop forever.
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + by.size())) s.replace(at, what.size(), by);
  return s;
}

// Setting the handle to -1 makes a second call harmless, so the confirm, keep and give paths can
// each call this without knowing whether a list is left.
void free_sharing_list() {
  int& list = frame::state().sharing_list;
  if (list >= 0) plat::list_destroy(list);
  list = -1;
}

// The ids in the order they stand in zorlet_list, so the box and the
// totals are the same on every run whatever order the picks were made in.
std::vector<int> in_list_order(std::vector<int> ids) {
  const plat::ValueList* all = plat::list_get(creatures::state().zorlet_list);
  // Without the list every place is equal, and the stable sort then leaves the ids in the order
  // given.
  auto place = [all](int zorlet) { return all ? all->find_index(plat::Value(zorlet)) : -1; };
  std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return place(a) < place(b); });
  return ids;
}

}  // namespace

void ZorletList::dim_for_release(ZorletButton& b) const {
  // A void tile is never asked for its id. Favourites are only dimmed here and are refused in
  // remove_pick, while team tiles also lose their selind.
  const bool favourite = b.isVoid == 0 && creatures::zorlet_is_favourite(static_cast<int>(b.zl_id)) == 1;
  if (b.fromTeam == 1 || favourite) b.alpha_factor = kReleaseDimmed;
  if (b.fromTeam == 1) b.selind = 0;
}

void ZorletList::remove_toggle() {
  after_release = false;
  brighten_tiles();
  dismiss_bottom_buttons();
  counter_text = "0/" + std::to_string(kMostPicks);
  acc_remove = acc_remove == 1 ? 0 : 1;
  current_step = kReleasing;
  panel_alpha = 1;
  if (acc_remove == 0) {
    set_browsing_look();
    map_remove.clear();
    actions();
    return;
  }
  // Picks from an earlier round must not carry over, since they are positions that may now belong
  // to other Zorlets.
  map_remove.clear();
  select_zorlet_ = -1;
  plat::rt().each<ZorletButton>([&](ZorletButton& b) {
    if (b.myCTRL != id) return;
    b.set_button_frame(0);
    // This has to come before dim_for_release, which sets selind back to 0 on team tiles.
    b.selind = 1;
    dim_for_release(b);
  });
  panel_frame = 2;
  backdrop = frame::state().palette.color_back_red;
  title = text("s_zorlets_leaving");
  body = text("s_desc_transfer_ZRC");
  shown_icon = plat::sprite("spr_icon_give_away");
  make_bottom_buttons(1, true, "mnRemove");
}

void ZorletList::remove_pick(int k) {
  frame::tutorials_close_all();
  if (k < 0 || k >= static_cast<int>(zl_list_act.size())) return;
  // Picks are stored as positions in the tab's list, not as grid indexes or ids. If the team holds
  // positions 0 and 1, grid index 0 stands for position 2.
  const int p = zl_list_act[static_cast<size_t>(k)];
  ZorletButton* tile = tile_of(k);
  auto& r = plat::rt();
  // Picking a chosen tile again takes it back, and when no pick is left the confirm button goes
  // too.
  if (map_remove.count(p)) {
    map_remove.erase(p);
    if (tile) tile->set_button_frame(0);
    if (map_remove.empty() && r.exists(right_button)) {
      r.user_event(right_button, 10);
      right_button = plat::kNoone;
    }
  } else if (static_cast<int>(map_remove.size()) < kMostPicks && creatures::zorlet_is_favourite(zorlet_of(k)) == 0) {
    map_remove.insert(p);
    // One button serves the whole selection, so only the first pick makes it.
    if (!r.exists(right_button)) {
      frame::Boton* b = frame::boton_new(id, r.gui_width() - kBottomSide, kBottomY, -1,
                                         plat::sprite("spr_icon_give_away"), -1, "mnRemoveZL", 1);
      b->depth = depth - 1;
      right_button = b->id;
    }
  } else if (tile) {
    // A refused pick, either over the limit or a favourite, returns the tile to its unpicked
    // frame.
    tile->set_button_frame(0);
  }
  counter_text = std::to_string(map_remove.size()) + "/" + std::to_string(kMostPicks);
}

void ZorletList::remove_confirm() {
  const std::vector<int> ids = tab_ids();
  give_away_list.clear();
  // Turns positions back into ids, so the tab's list must still be the one the picks were made in.
  // Positions outside it are dropped.
  for (int p : map_remove)
    if (p >= 0 && p < static_cast<int>(ids.size())) give_away_list.push_back(ids[static_cast<size_t>(p)]);
  give_away_list = in_list_order(give_away_list);
  // The refund is fixed while the records still exist. remove_give pays this same sum, so the
  // player receives what the box showed.
  offered = zorlets_refund(give_away_list);
  stop_input();
  // The previous list is destroyed before its handle is overwritten, or its container would be
  // lost.
  free_sharing_list();
  const int list = plat::list_create();
  for (int zorlet : give_away_list) plat::list_get(list)->push_back(plat::Value(zorlet));
  frame::state().sharing_list = list;
  const std::string sub = replaced(replaced(text("s_ex_magma_coins"), "%MAGMAGEMS%", std::to_string(offered.gems)),
                                   "%COINS%", std::to_string(offered.coins));
  frame::message_choice_new(id, text("al_header_transfer_to_CR"), text("al_body_transfer_to_CR"),
                            text("al_bt_transfer_yes"), "mnRemoveZLYes", text("s_cancel"), "mnRemoveZLNo",
                            plat::sprite("spr_icon_give_away"), plat::sprite("spr_icon_cancel"),
                            static_cast<int>(give_away_list.size()), 0, sub, nullptr, nullptr);
}

void ZorletList::remove_keep() {
  // map_remove is left alone, so after a cancel the same tiles are still picked and the player can
  // change the selection.
  give_away_list.clear();
  free_sharing_list();
  ok = 1;
}

void ZorletList::remove_give() {
  free_sharing_list();
  // Removal goes by id, so taking one Zorlet out does not disturb the ones still to go. The stored
  // positions would shift, which is why map_remove is emptied afterwards.
  for (int zorlet : give_away_list) creatures::zorlet_remove(zorlet);
  give_away_list.clear();
  map_remove.clear();
  // Coins and gems are added before the saves, so that the removal and its payment reach the save
  // sets together.
  gamedata::system_coins_add(static_cast<double>(offered.coins));
  gamedata::inventory_add_magmagems(static_cast<double>(offered.gems));
  // A set not written whole is told by the save itself; the release stays
  // in memory for the next save point.
  const bool main_written = startup::zl_game_save_all();
  // Each save has its own statement because joining the calls with && would skip the backup set
  // whenever the main one failed.
  const bool backup_written = startup::zl_game_save_all_bk();
  last_saved = main_written && backup_written;
  // The index still counts the Zorlets given away and has to be rebuilt before mnMain runs.
  build_index();
  acc_remove = 0;
  after_release = true;
  run("mnMain");
}

}  // namespace creature_screens
