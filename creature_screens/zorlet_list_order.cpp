// Ordering mode of the Zorlet list: two picks exchange places in the tab's
// list, and a pick of a team tile changes the Zorlet team; the empty second
// team slot is filled the same way. Nothing is saved here.
#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creature_screens/zorlet_list_grid.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/control_flags.h"

namespace creature_screens {

namespace {

constexpr double kDimmed = 0.5;
constexpr int kResumeFrameTimer = 5;
constexpr double kFailedExchangeUnits = 10;
constexpr const char* kTileSlideSprite = "spr_tile_slide";

bool is_egg(int zorlet) { return zorlet >= 0 && creatures::zorlet_get_stage(zorlet) < 0; }

int zorlet_list_position(int zorlet) {
  const plat::ValueList* l = plat::list_get(creatures::state().zorlet_list);
  return l ? l->find_index(plat::Value(zorlet)) : -1;
}

}  // namespace

void ZorletList::order_toggle() {
  brighten_tiles();
  dismiss_bottom_buttons();
  select_zorlet_ = -1;
  frame::tutorials_close_all();
  const plat::ValueList* all = plat::list_get(creatures::state().zorlet_list);
  if (all && all->size() > 2) startup::control_var_set("g_tutorial_8", plat::Value(1));
  acc_change = acc_change == 1 ? 0 : 1;
  if (acc_change == 1) {
    plat::rt().each<ZorletButton>([&](ZorletButton& b) {
      if (b.myCTRL == id) b.selind = 1;
    });
    set_ordering_look();
    return;
  }
  set_browsing_look();
  actions();
}

// The ordering look and its exit, also after a rebuild within the mode.
void ZorletList::set_ordering_look() {
  current_step = kOrdering;
  plat::rt().each<ZorletButton>([&](ZorletButton& b) {
    if (b.myCTRL == id) b.selind = 1;
  });
  title = frame::system_string_get("s_zorlets_organizer");
  body = frame::system_string_get("s_desc_order_ZL");
  shown_icon = plat::sprite("spr_icon_order");
  make_bottom_buttons(1, true, "mnOrder");
  panel_frame = 1;
  backdrop = frame::state().palette.color_back_green;
  panel_alpha = 1;
}

void ZorletList::add_zorlet() {
  if (acc_change != 1) {
    order_toggle();
    order_pick(kTeamTwo);
    if (ZorletButton* slot = tile_of(kTeamTwo)) slot->set_button_frame(1);
    return;
  }
  order_pick(kTeamTwo);
}

// What a first pick rules out as the second: an egg may not go into the
// team, so an egg picked first dims the team tiles and a team tile picked
// first dims the eggs.
void ZorletList::order_dim_for_pick(int k) {
  if (k >= 0) {
    if (!is_egg(zorlet_of(k))) return;
    for (int slot : {kTeamOne, kTeamTwo})
      if (ZorletButton* t = tile_of(slot)) t->alpha_factor = kDimmed;
    return;
  }
  for (size_t g = 0; g < tiles.size(); ++g)
    if (ZorletButton* t = tile_of(static_cast<int>(g)); t && t->is_egg()) t->alpha_factor = kDimmed;
  if (ZorletButton* picked = tile_of(k)) picked->alpha_factor = 1;
}

void ZorletList::order_pick(int k) {
  frame::tutorials_close_all();
  if (select_zorlet_ == -1) {
    select_zorlet_ = k;
    order_dim_for_pick(k);
    return;
  }
  const int p1 = static_cast<int>(select_zorlet_), p2 = k;
  if (p1 != p2) order_exchange(p1, p2);
  order_end_pick();
}

void ZorletList::order_exchange(int p1, int p2) {
  stop_input();
  auto& cr = creatures::state();
  const bool both_team = p1 < 0 && p2 < 0;
  if (creatures::team_used_slots() == 1 && (p1 == kTeamTwo || p2 == kTeamTwo)) {
    if (!both_team) {
      const int joining = zorlet_of(p1 >= 0 ? p1 : p2);
      cr.team_zorlets = 2;
      cr.team_zorlet[1] = zorlet_list_position(joining);
      make_team_tile(1, true);
      build_index();
      dismiss_grid_tiles();
      lay_out(false);
    }
    ok = 1;
    return;
  }
  const int id1 = zorlet_of(p1), id2 = zorlet_of(p2);
  const bool swapped = creatures::zorlet_change(id1, id2, tab_container()) == 1;
  if (p1 == kTeamOne || p2 == kTeamOne) make_team_tile(0, true);
  if (p1 == kTeamTwo || p2 == kTeamTwo) make_team_tile(1, true);
  if (!both_team && !swapped) {
    // The lists did not take the exchange: the grid shows them as they are.
    build_index();
    dismiss_grid_tiles();
    lay_out(true);
    resume_input_after(kFailedExchangeUnits, "mnOrdering");
    return;
  }
  for (int p : {p1, p2}) {
    ZorletButton* old = tile_of(p);
    if (p < 0 || !old) continue;
    const double x = old->orig_x, y = old->gui_y;
    const int column = old->x_list;
    old->on_user_event(10);
    ZorletButton* b = boton_zorlet_new(id, x, y, plat::sprite(kTileSlideSprite), zl_list_act[static_cast<size_t>(p)],
                                       -1, plat::Value(p), 1, tab_container(), added_filters);
    b->mover = 1;
    b->x_list = column;
    b->depth = depth - 1;
    b->selind = 1;
    tiles[static_cast<size_t>(p)] = b->id;
  }
  alarm[kResumeFrameTimer] = 1;
}

void ZorletList::order_end_pick() {
  plat::rt().each<ZorletButton>([&](ZorletButton& b) {
    if (b.myCTRL != id) return;
    b.set_button_frame(0);
    b.alpha_factor = 1;
  });
  select_zorlet_ = -1;
}

// A tile made while a mode runs looks as the mode's tiles look.
void ZorletList::dress_new_tile(ZorletButton& b, int k) {
  if (acc_remove == 1) {
    b.selind = 1;
    if (map_remove.count(zl_list_act[static_cast<size_t>(k)])) b.set_button_frame(1);
    dim_for_release(b);
  } else if (acc_change == 1) {
    b.selind = 1;
    if (select_zorlet_ == k) b.set_button_frame(1);
    if (select_zorlet_ < 0 && select_zorlet_ != -1 && b.is_egg()) b.alpha_factor = kDimmed;
  }
}

}  // namespace creature_screens
