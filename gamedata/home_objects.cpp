/*
 * Makes a placed decor piece from its table row, through a maker that can be swapped at run time,
 * then fills its fields and ends with the piece's own on_made step.
 */
#include "gamedata/home_objects.h"

#include "frame/asset_registry.h"
#include "gamedata/decor_table.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace gamedata {

namespace {

DecorPieceMaker& piece_maker() {
  static DecorPieceMaker maker = nullptr;
  return maker;
}

}  // namespace

void set_decor_piece_maker(DecorPieceMaker maker) { piece_maker() = maker; }

objDecoradoMovible* decor_create(double x, double y, int kind, int id) {
  if (!decor_exists(kind, id) || !plat::Runtime::has_current()) return nullptr;
  plat::Runtime& rt = plat::rt();
  objDecoradoMovible* piece = piece_maker() ? piece_maker()(x, y) : rt.create<objDecoradoMovible>(x, y);
  piece->sprite_index = frame::sprite_by_number(decor_get_sprite(kind, id));
  piece->mask_index = frame::sprite_by_number(decor_get_mask(kind, id));
  const CTRLRefugio* home = rt.first<CTRLRefugio>();
  piece->myCTRL = home ? home->id : plat::kNoone;
  piece->myID = id;
  piece->myKind = kind;
  // Runs last, so an override can already read the sprite, mask, controller and ids set above.
  piece->on_made();
  return piece;
}

}  // namespace gamedata
