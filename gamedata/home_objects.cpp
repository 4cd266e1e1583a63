#include "gamedata/home_objects.h"

#include "frame/asset_registry.h"
#include "gamedata/decor_table.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace gamedata {

objDecoradoMovible* decor_create(double x, double y, int kind, int id) {
  if (!decor_exists(kind, id) || !plat::Runtime::has_current()) return nullptr;
  plat::Runtime& rt = plat::rt();
  auto* piece = rt.create<objDecoradoMovible>(x, y);
  piece->sprite_index = frame::sprite_by_number(decor_get_sprite(kind, id));
  piece->mask_index = frame::sprite_by_number(decor_get_mask(kind, id));
  const CTRLRefugio* home = rt.first<CTRLRefugio>();
  piece->myCTRL = home ? home->id : plat::kNoone;
  piece->myID = id;
  piece->myKind = kind;
  return piece;
}

}  // namespace gamedata
