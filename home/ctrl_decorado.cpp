#include "home/ctrl_decorado.h"

#include "frame/asset_registry.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_objects.h"
#include "gamedata/home_styles.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace home {

namespace {

constexpr const char* kCarpetMask = "spr_decor_mask_carpet";
constexpr const char* kDefaultCarpet = "spr_decor_carpet_default";
constexpr const char* kDefaultCurtain = "spr_decor_curtain_default";

// Where the carpet and curtain pictures stand in the room, and their depth.
struct PicturePlace {
  double x, y, depth;
};
constexpr std::array<PicturePlace, 2> kCarpetPlaces = {{{235, 173, 1000}, {371, 137, 10000}}};
constexpr std::array<PicturePlace, 2> kCurtainPlaces = {{{348, 5, 1000}, {526, 5, 1000}}};

// The picture of a carpet or curtain id, or the stand-in when the table has none.
const plat::Sprite* picture_of(int kind, int id, const char* stand_in) {
  const plat::Sprite* s = frame::sprite_by_number(gamedata::decor_get_sprite(kind, id));
  return s ? s : plat::sprite(stand_in);
}

plat::InstanceId make_picture(const PicturePlace& at, int kind, int id, const char* stand_in) {
  auto* p = plat::rt().create<objDecoradoEstatico>(at.x, at.y, at.depth);
  p->myKind = kind;
  p->myID = id;
  p->sprite_index = picture_of(kind, id, stand_in);
  if (kind == gamedata::kDecorCarpet) p->mask_index = plat::sprite(kCarpetMask);
  return p->id;
}

}  // namespace

int shown_home_record() {
  return startup::state().refuge_visit_id < 0 ? gamedata::state().refuge_decor_map
                                              : startup::state().current_rescuer_refuge;
}

void CTRLDecorado::on_create() {
  ok = 0;
  p_move = 0;
  const int record = shown_home_record();
  carpet_id = gamedata::home_layout_carpet(record);
  curtain_id = gamedata::home_layout_curtain(record);
  build_pictures();
  build_pieces(record);
  gamedata::set_refuge_style(gamedata::home_layout_style(record));
}

void CTRLDecorado::build_pictures() {
  for (size_t i = 0; i < kCarpetPlaces.size(); ++i)
    carpets[i] = make_picture(kCarpetPlaces[i], gamedata::kDecorCarpet, carpet_id, kDefaultCarpet);
  for (size_t i = 0; i < kCurtainPlaces.size(); ++i)
    curtains[i] = make_picture(kCurtainPlaces[i], gamedata::kDecorCurtain, curtain_id, kDefaultCurtain);
}

void CTRLDecorado::build_pieces(int record) {
  const int n = gamedata::home_layout_piece_count(record);
  for (int i = 0; i < n; ++i) {
    const gamedata::LayoutPiece piece = gamedata::home_layout_piece(record, i);
    gamedata::decor_create(piece.x, piece.y, piece.kind, piece.id);
  }
}

}  // namespace home
