#pragma once
#include "battle/info_bar.h"
#include "battle/info_bar_state.h"

namespace plat {
struct Sprite;
}

namespace battle {

// Draws the battle screen's action bar on the GUI layer at its slide: the
// two halves of the bar, the info bar's texts where the layout placed
// them, the target card while it is on, the item bar's arrows for the
// bar's `item_offset`, and over everything the white flash of the battle's
// start. An info icon (`ico_show` 0 or more) is frame `ico_sub` of the
// type icon strip; the card's icon is `target_icon` when there is one.
void action_bar_draw_gui(const ActionBarState& bar, const InfoBarLayout& layout, const InfoBarLabels& labels,
                         double item_offset, const plat::Sprite* target_icon = nullptr);

}  // namespace battle
