#pragma once
#include <cstdint>
#include <string>

#include "frame/boton_list.h"

namespace home {

// A row of the two scrolled item lists (the shop's catalogue and the items
// screen's inventory): the row picture (normal, highlighted, empty), an
// icon, a name and an amount or price, fading out at the edges of its list
// band. The owner keeps the rows by list index, moves them and runs their
// clip (custom event 15) after each move.
class ItemButton : public frame::BotonList {
 public:
  ZL_KIND(ItemButton)

  // Frames of the row picture.
  static constexpr int kFrameNormal = 0;
  static constexpr int kFrameHighlight = 1;
  static constexpr int kFrameEmpty = 2;
  // GUI widths the name and the amount are fitted into.
  static constexpr double kNameWidth = 100;
  static constexpr double kAmountWidth = 40;

  int sub_ico = 0;  // frame of the icon
  std::string str_name;
  std::string str_amount;
  uint32_t detail_color = 0xFFFFFF;  // colour of the amount text
  int buying = 0;                    // 1 draws a coin beside the amount

  void on_draw_gui() override;
};

// The GUI half-width of a row picture drawn by the lists.
double item_row_half_width();

// An inventory row: the entry of the player's inventory at the position
// that `positions` (a list of inventory positions) holds at `index`; its
// icon, "item_name_<id>" and "x" with the units held, in orange.
ItemButton* boton_item_new(plat::InstanceId owner, double x, double y, const plat::Sprite* sprite, int index,
                           double slide, const std::string& command, double delay, int positions);

// A shop row for a catalogue entry (id, Reward kind) at a unit price; an id
// below 0 makes an empty row that can never be pressed.
ItemButton* boton_itembuy_new(plat::InstanceId owner, double x, double y, const plat::Sprite* sprite, double price,
                              double slide, const std::string& command, double delay, int id, int kind);

}  // namespace home
