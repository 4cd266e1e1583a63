#pragma once

// The home layout record `refuge_decor_map`: the shown carpet ("carpet_id")
// and curtain ("curtain_id"), the home style ("refuge_style") and the placed
// pieces "<i>_id", "<i>_kind", "<i>_x", "<i>_y" for i below "decor_n".
// Entries at or past decor_n may linger from a longer layout and are never
// read. A visited rescuer's home is a map of the same keys, so the readers
// take the record's map id.

namespace gamedata {

// One placed piece as a reader sees it.
struct LayoutPiece {
  int kind = 0;
  int id = 0;
  double x = -500;
  double y = -500;
};

// The most pieces a record is read with: a record from elsewhere that
// claims more is read as this many.
inline constexpr int kMaxLayoutPieces = 500;

// Creates the player's record empty (replacing any earlier one).
void home_layout_create();
// Empties the player's record.
void home_layout_clear();

// Rewrites the player's record from the objDecoradoMovible instances of
// the current room, in creation order; "carpet_id" and "curtain_id" are
// stored back as whole numbers, the style and entries past the new count
// are left as they are.
void decor_save();
// Appends one placed piece to the player's record.
void decor_save_ext(int kind, int id, double x, double y);

// The shown carpet of a record; 0 when absent.
int home_layout_carpet(int record);
// The shown curtain of a record; 0 when absent.
int home_layout_curtain(int record);
// The home style of a record; 0 when absent.
int home_layout_style(int record);
// The number of placed pieces a record holds, kept within 0 and
// kMaxLayoutPieces.
int home_layout_piece_count(int record);
// Placed piece i of a record, with the readers' defaults for missing keys
// (kind 0, id 0, position -500, -500).
LayoutPiece home_layout_piece(int record, int i);

// Sets up a new game's decor: storage holds curtain 0, carpets 0 and 2 and
// one plant 0; the record shows carpet 0 and curtain 0 and holds the five
// starter pieces.
void decor_start_new_game();

}  // namespace gamedata
