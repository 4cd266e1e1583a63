#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_build.h"
#include "dungeon/floor_population.h"
#include "dungeon/floor_records.h"
#include "dungeon/rescuer_request.h"
#include "dungeon/tile_file.h"
#include "platform/instance.h"

namespace dungeon {

// The builder of a generated dungeon floor, one in the floor room. On
// entry it keeps the Dungeon progress, sends the player to the shrine room
// when the floor holds a shrine, and otherwise restores the stored floor
// from its two files or generates a new one, a stage a frame behind the
// loading screen; then it hands the floor to the dungeon controller and
// goes. Escape meanwhile ends the game, as in every room with a frame
// service.
class objLevelGenerator : public plat::Instance {
 public:
  ZL_KIND(objLevelGenerator)
  // The frame timers of the stages, and the soft alarm of the completion.
  static constexpr int kStartTimer = 0;
  static constexpr int kStampTimer = 1;
  static constexpr int kLinkTimer = 2;
  static constexpr int kTileHeaderTimer = 3;
  static constexpr int kTileWriteTimer = 4;
  static constexpr int kCompletionTimer = 5;
  static constexpr int kObjectsWriteTimer = 6;
  static constexpr int kPopulateTimer = 7;
  static constexpr int kCoinTimer = 8;
  static constexpr int kRebuildTimer = 10;
  static constexpr int kTileReadTimer = 11;
  // Units between the floor being stored (or rebuilt) and the completion.
  static constexpr double kCompletionDelay = 30;

  int chara_request_done = 0;
  int ff_n_npc_to_gen = 0;
  int n_rooms_w = 0;
  int n_rooms_h = 0;
  int tutorial_floor = 0;
  int64_t file_save_id = -1;
  int64_t file_load_id = -1;
  // 1 while the stored floor is being restored.
  int restoring = 0;

  objLevelGenerator();
  ~objLevelGenerator() override;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_async(const plat::AsyncEvent& ev) override;
  void on_draw() override {}

  // The rescuers the server's answer brought (none until it came).
  const RescuerCache& chara_cache() const { return chara_cache_; }

 private:
  void start_floor();
  void start_generation();
  void decide_rescuer_request();
  void on_rescuer_answer(const plat::AsyncEvent& ev);
  void stamp();
  void link();
  void populate();
  void scatter_coins();
  void write_tile_header();
  void write_tiles();
  void write_objects();
  void on_objects_saved(const plat::AsyncEvent& ev);
  void storing_failed();
  bool start_restore();
  void read_tiles();
  void on_objects_loaded(const plat::AsyncEvent& ev);
  void rebuild_step();
  void restore_failed();
  void complete();
  void arm_completion();
  void lay_room_tiles();

  int dungeon_ = 0;
  int floor_ = 0;
  std::unique_ptr<FloorBuild> build_;
  std::optional<FloorPopulation> population_;
  std::optional<CoinScatter> coins_;
  std::optional<TileFileWriter> writer_;
  std::optional<TileFileReader> reader_;
  RescuerPlan plan_;
  RescuerCache chara_cache_;
  FloorRecords records_;
  int rebuild_kind_ = 0;
};

// Registers the floor room and the builder's kind.
void register_floor_room();

}  // namespace dungeon
