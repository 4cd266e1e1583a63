// Draws and writes every image, sound, map path and manifest the game ships,
// into the assets folder given on the command line. The same program always
// writes the same bytes.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame/asset_registry.h"
#include "platform/image_io.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/paths.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/sprite_recipe.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The order of these calls is the order of the recipes, and it carries through to the drawn
// pictures, the contact sheet and the manifest.
std::vector<SpriteRecipe> all_sprites() {
  std::vector<SpriteRecipe> s;
  add_ui_sprites(s);
  add_icon_sprites(s);
  add_creature_sprites(s);
  add_item_sprites(s);
  add_decor_sprites(s);
  add_dungeon_sprites(s);
  add_shrine_tile_sprites(s);
  add_world_map_sprites(s);
  add_battle_sprites(s);
  add_effect_sprites(s);
  add_screen_sprites(s);
  return s;
}

// Every numbered asset must be drawn, and every name drawn only once.
bool check_sprites(const std::vector<SpriteRecipe>& recipes) {
  // A name is also the file name of the picture, so two recipes with one name would write to the
  // same file, possibly from two threads at once.
  std::set<std::string> names;
  bool ok = true;
  for (const auto& s : recipes) {
    // The comma keeps both the message and the ok = false under the if.
    if (!names.insert(s.name).second) std::cerr << "assetgen: sprite drawn twice: " << s.name << "\n", ok = false;
  }
  int missing = 0;
  for (const auto& e : frame::sprite_entries()) {
    if (names.count(e.name)) continue;
    // Only the first ten are named. With 25 missing, ten lines appear and then the total.
    if (++missing <= 10) std::cerr << "assetgen: numbered sprite not drawn: " << e.name << "\n";
    ok = false;
  }
  if (missing > 10) std::cerr << "assetgen: ... " << missing << " numbered sprites not drawn in all\n";
  for (const auto& e : frame::tileset_entries()) {
    if (!names.count(e.name)) std::cerr << "assetgen: tile set not drawn: " << e.name << "\n", ok = false;
  }
  return ok;
}

// Looks one way only: each numbered sound needs a recipe, but a recipe without a number passes.
bool check_sounds(const std::vector<SoundRecipe>& recipes) {
  std::set<std::string> names;
  for (const auto& s : recipes) names.insert(s.name);
  bool ok = true;
  for (const auto& e : frame::sound_entries()) {
    if (!names.count(e.name)) std::cerr << "assetgen: numbered sound not made: " << e.name << "\n", ok = false;
  }
  return ok;
}

// Sprites are independent, so they are drawn on all cores; each result
// depends on its recipe alone, which keeps the output the same every run.
bool draw_all(const fs::path& dir, const std::vector<SpriteRecipe>& recipes, std::vector<RenderedSprite>& drawn) {
  // Sized before the threads start, so the vector never moves and each thread writes to its own
  // slots.
  drawn.assign(recipes.size(), {});
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto work = [&] {
    // The atomic next++ hands each index to exactly one thread. A thread stops at its first index
    // past the end.
    for (size_t i = next++; i < recipes.size(); i = next++) {
      drawn[i] = render(recipes[i]);
      const auto& d = drawn[i];
      // ok only ever goes from true to false, so a failure on one thread sticks while the rest
      // carry on.
      if (!plat::image_write_png((dir / (recipes[i].name + ".png")).string(), d.rgba, d.w, d.h)) ok = false;
    }
  };
  std::vector<std::thread> pool;
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one thread;
  // 16 is the ceiling.
  unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
  // The threads use locals of this function by reference, so all must finish before it returns.
  for (auto& t : pool) t.join();
  return ok;
}

bool write_sprites(const fs::path& dir, const std::vector<SpriteRecipe>& recipes, const std::string& sheet,
                   const std::string& filter) {
  fs::create_directories(dir);
  std::vector<RenderedSprite> drawn;
  if (!draw_all(dir, recipes, drawn)) {
    std::cerr << "assetgen: cannot write the sprite pictures\n";
    return false;
  }
  if (!sheet.empty()) {
    std::vector<SpriteRecipe> shown;
    std::vector<RenderedSprite> shown_drawn;
    for (size_t i = 0; i < recipes.size(); ++i) {
      // An empty filter is found in every name, so without one the sheet shows all sprites. The
      // filter does not limit which pictures are written.
      if (recipes[i].name.find(filter) == std::string::npos) continue;
      shown.push_back(recipes[i]);
      shown_drawn.push_back(drawn[i]);
    }
    if (!write_contact_sheet(sheet, shown, shown_drawn)) return false;
  }
  // Comes last because the manifest needs the drawn results as well as the recipes.
  return write_text((dir / "sprites.json").string(), sprite_manifest(recipes, drawn));
}

bool write_sounds(const fs::path& dir, const std::vector<SoundRecipe>& recipes) {
  fs::create_directories(dir);
  for (const auto& s : recipes) {
    auto bytes = wav_bytes(synthesize(s));
    std::ofstream out(dir / (s.name + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open too, since writing to an unopened stream leaves it in a failed state.
    if (!out) return false;
  }
  return true;
}

bool write_paths(const fs::path& dir) {
  fs::create_directories(dir);
  for (const auto& e : frame::path_entries()) {
    // The entry's name picks the file and its number picks the points.
    if (!write_text((dir / (std::string(e.name) + ".json")).string(), path_json(map_path_points(e.number)))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Returns 2 for missing arguments, 1 when a check or a write fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: assetgen <assets folder> [--fonts <dir>] [--contact-sheet <png> [--sheet-filter <text>]]\n";
    return 2;
  }
  fs::path out = argv[1];
  std::string sheet, filter;
  // Options are read in pairs. A last option without a value is ignored, and an unknown one is
  // skipped along with its value.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--fonts") set_font_dir(argv[i + 1]);
    if (opt == "--contact-sheet") sheet = argv[i + 1];
    if (opt == "--sheet-filter") filter = argv[i + 1];
  }
  auto sprites = all_sprites();
  auto sounds = sound_specs();
  // Runs before anything is created, so a failed check leaves the output folder as it was.
  if (!check_sprites(sprites) || !check_sounds(sounds)) return 1;
  fs::create_directories(out / "fonts");
  // The chain stops at the first failure, and the later steps are then not run.
  bool ok = write_sprites(out / "sprites", sprites, sheet, filter) && write_sounds(out / "sounds", sounds) &&
            write_paths(out / "paths") && write_text((out / "fonts" / "fonts.json").string(), font_manifest());
  // Called on success and failure alike, once drawing and the font manifest are done.
  plat::text_fonts_close();
  if (!ok) {
    std::cerr << "assetgen: writing into " << out << " failed\n";
    return 1;
  }
  return 0;
}
