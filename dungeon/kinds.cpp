/*
 * Fills the runtime's table of object kinds for the dungeon and the world map in one call, then
 * connects both to start-up and the frame service. Template calls register the classes named here,
 * and helper functions add the play dump, the floor kinds, the map rooms and the chip kinds. Four
 * of the classes also go on start-up's overlay list, and two functions are stored as hooks. The
 * last step looks a room up by name before adding it, so it has to stay behind the calls that may
 * register rooms.
 */
#include "dungeon/kinds.h"

#include "dungeon/area_panel.h"
#include "dungeon/bell_scene.h"
#include "dungeon/boton_map.h"
#include "dungeon/boton_map_action.h"
#include "dungeon/chip_kinds.h"
#include "dungeon/ctrl_map.h"
#include "dungeon/dungeon_map.h"
#include "dungeon/floor_kinds.h"
#include "dungeon/floor_play_dump.h"
#include "dungeon/full_healing.h"
#include "dungeon/map_chara.h"
#include "dungeon/map_controller.h"
#include "dungeon/map_place.h"
#include "dungeon/map_rooms.h"
#include "dungeon/markers.h"
#include "dungeon/obj_dungeon_menu.h"
#include "dungeon/obj_map_menu.h"
#include "dungeon/particle_rocks.h"
#include "dungeon/pillar_scene.h"
#include "dungeon/predef_level_generator.h"
#include "dungeon/room_capture.h"
#include "dungeon/sacred_pillar.h"
#include "dungeon/shrine_ambience.h"
#include "dungeon/zorlet_map.h"
#include "frame/hooks.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/hooks.h"
#include "startup/rooms.h"
#include "startup/settings_dump_fields.h"

namespace dungeon {

// objLevelGenerator is not among these kinds: register_floor_room registers it together with the
// floor room. A new class that rooms place by name needs a line here or in one of the helpers.
void register_kinds() {
  register_floor_play_dump();
  plat::kind_register<DM_CoinGen>();
  plat::kind_register<DM_Chromacrystal>();
  plat::kind_register<DM_Chest>();
  plat::kind_register<DM_Monster>();
  plat::kind_register<DM_Egg>();
  plat::kind_register<DM_Chara>();
  plat::kind_register<DM_Stairs>();
  plat::kind_register<DM_NPC>();
  plat::kind_register<DM_SpecialRock>();
  plat::kind_register<DM_Decor>();
  plat::kind_register<DM_Shine>();
  plat::kind_register<DM_ExitRight>();
  plat::kind_register<DM_ExitLeft>();
  plat::kind_register<DM_ExitUp>();
  plat::kind_register<DM_ExitDown>();
  plat::kind_register<objRoomModelCopy>();
  plat::kind_register<objPredefLevelGenerator>();
  plat::kind_register<objSacredPillar>();
  plat::kind_register<objPillarScene>();
  plat::kind_register<FX_SacredItem>();
  plat::kind_register<FX_FullHealing>();
  plat::kind_register<Scene_Bell_Launch>();
  plat::kind_register<objDungeonMannequin>();
  plat::kind_register<ParticleRocks>();
  plat::kind_register<FXFog>();
  plat::kind_register<ParticleSpark>();
  plat::kind_register<SacredParticleGenerator>();
  plat::kind_register<MapCrystalParticleGenerator>();
  plat::kind_register<MapController>();
  plat::kind_register<AreaPanel>();
  plat::kind_register<objMapMenu>();
  plat::kind_register<objDungeonMenu>();
  plat::kind_register<DungeonMap>();
  plat::kind_register<MapChara>();
  plat::kind_register<MapPlaceDisplay>();
  plat::kind_register<MapPlace_Explore>();
  plat::kind_register<MapPlace_ExploreStar>();
  plat::kind_register<MapPlace_Lair>();
  plat::kind_register<MapPlace_Puzzle>();
  plat::kind_register<PlaceMini_Boss1>();
  plat::kind_register<BotonMap>();
  plat::kind_register<ZorletMap>();
  plat::kind_register<CTRLMap>();
  plat::kind_register<BotonMapAction>();
  plat::kind_register<objTopInfo>();
  register_floor_kinds();
  register_map_rooms();
  // Overlay entries are names, not classes. Taking kKindName from the class keeps the entry in
  // step with it if the kind is renamed. The four classes concerned are registered further up.
  startup::add_overlay_kind(AreaPanel::kKindName);
  startup::add_overlay_kind(objMapMenu::kKindName);
  register_chip_kinds();
  startup::add_overlay_kind(objDungeonMenu::kKindName);
  startup::add_overlay_kind(DungeonMap::kKindName);
  // A press that becomes a drag also lets go of the map's places.
  frame::hooks().deselect_extra = map_places_deselect;
  // The function is stored here, not called, so nothing is captured during registration.
  startup::hooks().start_capture = room_capture_start;
  // The warnings screen belongs to start-up; until its room is registered
  // the capture still needs somewhere to end.
  if (!plat::room_find(startup::kRoomWarnings)) {
    // Only the name is filled in; the rest stays at RoomDef's defaults. The lookup above keeps
    // this bare room from being added when start-up has already registered its own.
    plat::RoomDef warnings;
    warnings.name = startup::kRoomWarnings;
    plat::room_add(warnings);
  }
}

}  // namespace dungeon
