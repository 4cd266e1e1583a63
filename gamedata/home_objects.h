#pragma once
#include "frame/owner.h"
#include "platform/instance.h"

// The home room's controller and its placed decor pieces, as far as the
// game database needs them: a piece is made from its Decor table row, and
// the home layout record is rebuilt from the pieces standing in the room.
// Snapping, dragging and putting pieces back belong to the home screens.

namespace gamedata {

// The home room's controller; the owner of every placed piece.
class CTRLRefugio : public frame::Owner {
 public:
  ZL_KIND(CTRLRefugio)
};

// A furniture, plant or toy piece standing in the home. Its picture is
// `sprite_index`, its collision shape `mask_index`, and its position x, y
// its place in the room.
class objDecoradoMovible : public plat::Instance {
 public:
  ZL_KIND(objDecoradoMovible)

  int myID = 0;                              // decor id
  int myKind = 0;                            // Decor kind
  plat::InstanceId myCTRL = plat::kNoone;    // the home's controller

  // Runs once decor_create has set the piece's fields, pictures and owner.
  virtual void on_made() {}
};

// What makes the instance of a new piece at (x, y) in the current room:
// the home screens give the piece that can be picked up and dragged; a
// bare piece when none is given.
using DecorPieceMaker = objDecoradoMovible* (*)(double x, double y);
void set_decor_piece_maker(DecorPieceMaker maker);

// Sets a piece out at (x, y) in the current room, owned by the room's
// CTRLRefugio (none when the room has none); nullptr, and nothing made,
// when the Decor table has no such piece. Storage and the layout record
// are left alone.
objDecoradoMovible* decor_create(double x, double y, int kind, int id);

}  // namespace gamedata
