/*
 * Keeps the game's sprites and fonts in process-wide tables by name, filled from two JSON
 * manifests or by code through sprite_add and font_add. Lookups hand out pointers to entries the
 * tables own. Pixels are not read with the manifests: a precise sprite's masks are built at its
 * first hit test that needs them. Images held by graphics contexts and open font handles refer to
 * table entries, so they are released before those entries are replaced or cleared.
 */
#include "platform/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/file_io.h"
#include "platform/gfx.h"
#include "platform/json_fields.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace plat {

namespace {

// Every graphics context forgets the images it made of a sprite.
void forget_images(const Sprite* sprite) {
  Gfx::for_each([](Gfx& g, const Sprite* s) { g.forget_sprite(s); }, sprite);
}

// The `reported_missing` set holds the messages already logged, and lasts until assets_reset.
struct Tables {
  std::map<std::string, std::unique_ptr<Sprite>> sprites;
  std::map<std::string, std::unique_ptr<Font>> fonts;
  std::set<std::string> reported_missing;
};

Tables& tables() {
  static Tables t;
  return t;
}

// The text includes the kind of asset, so a sprite and a font of the same name are logged
// separately.
void report_missing(const std::string& what) {
  if (tables().reported_missing.insert(what).second) log_line("missing asset: " + what);
}

// Limits of a manifest's numbers: a frame strip at most this many frames,
// pictures and origins within this many pixels.
constexpr int kMaxFrames = 4096;
constexpr int kMaxPixels = 16384;

// The manifest's object of entries; nullopt (and `malformed` set, with a
// log line naming the file) when it is there but unreadable.
std::optional<nlohmann::json> read_manifest(const std::string& path, bool* malformed) {
  std::string error;
  bool missing = false;
  auto j = json_read_asset(path, kManifestCap, &error, &missing);
  if (missing) return std::nullopt;
  // The text parsed, for instance as a list, so the reader left no error to log and one is
  // supplied here.
  if (j && !j->is_object()) error = "not a JSON object";
  if (!j || !j->is_object()) {
    *malformed = true;
    log_line("malformed manifest " + path + ": " + error);
    return std::nullopt;
  }
  return j;
}

// Throws on a malformed field; load_entries catches that and goes on with the next entry.
Sprite parse_sprite_entry(const std::string& name, const nlohmann::json& e) {
  const JsonFields f(e, "sprite " + name);
  Sprite s;
  s.name = name;
  s.file = game_path("assets/sprites/" + f.text("file", name + ".png"));
  s.frames = f.integer("frames", 1, 1, kMaxFrames);
  // A width or height of 0 means not given; sprite_load_masks then takes the size from the
  // picture.
  s.width = f.integer("width", 0, 0, kMaxPixels);
  s.height = f.integer("height", 0, 0, kMaxPixels);
  s.xorigin = f.real("xorigin", 0.0);
  s.yorigin = f.real("yorigin", 0.0);
  s.precise = f.flag("precise", false);
  if (f.has("bbox")) {
    const auto& box = f.at("bbox");
    const std::string what = f.name("bbox");
    // The four numbers are left, top, right and bottom, and hit counts the right and bottom edges
    // as inside.
    if (!box.is_array() || box.size() != 4) throw FieldError(what + ": not a list of 4 numbers");
    s.bbox_left = json_int(box[0], what, -kMaxPixels, kMaxPixels);
    s.bbox_top = json_int(box[1], what, -kMaxPixels, kMaxPixels);
    s.bbox_right = json_int(box[2], what, -kMaxPixels, kMaxPixels);
    s.bbox_bottom = json_int(box[3], what, -kMaxPixels, kMaxPixels);
  }
  return s;
}

Font parse_font_entry(const std::string& name, const nlohmann::json& e) {
  const JsonFields f(e, "font " + name);
  Font font;
  font.name = name;
  font.file = game_path("assets/fonts/" + f.text("file", "DejaVuSans.ttf"));
  font.size = f.integer("size", 16, 1, 1024);
  return font;
}

// Adds every well-formed entry of a manifest; a malformed entry is skipped
// and logged with the file and the key, and makes the load report failure.
template <class Parse, class Add>
void load_entries(const std::string& path, Parse parse, Add add, bool* malformed) {
  auto j = read_manifest(path, malformed);
  if (!j) return;
  for (auto it = j->begin(); it != j->end(); ++it) {
    try {
      // parse throws before add runs, so a bad entry never reaches the tables half filled.
      add(parse(it.key(), it.value()));
    } catch (const std::exception& e) {
      *malformed = true;
      log_line("malformed manifest " + path + ": " + e.what());
    }
  }
}

}  // namespace

// Wraps any index into the strip, negative ones included. With 4 frames, 5.7 floors to 5 and gives
// 1, while -0.5 floors to -1, leaves the remainder -1 and gives 3.
int Sprite::frame_of(double image_index) const {
  if (frames <= 1) return 0;
  int f = static_cast<int>(std::floor(image_index)) % frames;
  return f < 0 ? f + frames : f;
}

// Tests the bounding box first, which settles it for a sprite that is not precise. A precise one
// then looks up the pixel in the frame's mask.
bool Sprite::hit(int frame, int px, int py) const {
  if (px < box_left() || py < box_top() || px > box_right() || py > box_bottom()) return false;
  if (!precise) return true;
  if (!masks_loaded) sprite_load_masks(*this);
  // No masks could be had, for instance because the picture is unreadable, so the box alone
  // decides.
  if (masks.empty()) return true;
  // A sprite made in code may bring fewer masks than it has frames; the second remainder keeps the
  // index inside the list.
  const auto& m = masks[static_cast<size_t>(frame_of(frame)) % masks.size()];
  size_t i = static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px);
  // A frame past the end of the strip has an empty mask, so the size test makes it a miss.
  return i < m.size() && m[i] != 0;
}

bool assets_load_manifests() {
  // Both loads share this flag, which they only ever set, so a malformed sprite manifest still
  // lets the fonts load and the result reports either failure.
  bool malformed = false;
  load_entries(game_path("assets/sprites/sprites.json"), parse_sprite_entry, sprite_add, &malformed);
  load_entries(game_path("assets/fonts/fonts.json"), parse_font_entry, font_add, &malformed);
  return !malformed;
}

const Sprite* sprite(const std::string& name) {
  auto& s = tables().sprites;
  auto it = s.find(name);
  if (it != s.end()) return it->second.get();
  report_missing("sprite " + name);
  return nullptr;
}

const Font* font(const std::string& name) {
  auto& f = tables().fonts;
  auto it = f.find(name);
  if (it != f.end()) return it->second.get();
  report_missing("font " + name);
  return nullptr;
}

// Looks in the table directly rather than through font(), so a manifest without a "default" entry
// is not logged as missing an asset. The fallback is then added under that name and found by later
// calls.
const Font* default_font() {
  auto& f = tables().fonts;
  auto it = f.find("default");
  if (it != f.end()) return it->second.get();
  Font d;
  d.name = "default";
  d.file = game_path("assets/fonts/DejaVuSans.ttf");
  d.size = 24;
  return font_add(std::move(d));
}

const Sprite* sprite_add(Sprite s) {
  auto& slot = tables().sprites[s.name];
  if (!slot) {
    slot = std::make_unique<Sprite>(std::move(s));
  } else {
    // The object is overwritten in place, so earlier pointers to this sprite stay valid. The
    // contexts know their images by that same address and would go on drawing the old picture if
    // they did not drop them first.
    forget_images(slot.get());
    *slot = std::move(s);
  }
  return slot.get();
}

// Unlike sprite_add, this puts a new object in the slot: an earlier pointer to the font of this
// name must not be used afterwards. The old handle is closed here because Font holds it as a plain
// pointer.
const Font* font_add(Font f) {
  auto& slot = tables().fonts[f.name];
  if (slot && slot->handle) TTF_CloseFont(static_cast<TTF_Font*>(slot->handle));
  slot = std::make_unique<Font>(std::move(f));
  return slot.get();
}

std::vector<std::string> sprite_names() {
  std::vector<std::string> names;
  for (const auto& [name, s] : tables().sprites) names.push_back(name);
  return names;
}

// The entries themselves stay. A null handle marks a font as not open, so it is neither used nor
// closed a second time.
void assets_release_gpu() {
  for (auto& [name, s] : tables().sprites) forget_images(s.get());
  for (auto& [name, f] : tables().fonts) {
    if (f->handle) TTF_CloseFont(static_cast<TTF_Font*>(f->handle));
    f->handle = nullptr;
  }
}

void assets_shutdown() {
  // Fonts have to be closed before TTF_Quit, which shuts down the library they belong to.
  assets_release_gpu();
  if (TTF_WasInit()) TTF_Quit();
}

void assets_reset() {
  // Has to come before the clearing, while the sprite addresses and font handles are still there
  // to release.
  assets_release_gpu();
  tables().sprites.clear();
  tables().fonts.clear();
  tables().reported_missing.clear();
}

// On failure the three outputs are left as they were.
bool image_read_rgba(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!img) return false;
  w = img->w;
  h = img->h;
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_LockSurface(img);
  // A surface row may be padded, so its pitch can exceed w * 4 bytes. Copying row by row packs the
  // result tightly: at width 10, row 2 starts at byte 80.
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                static_cast<const uint8_t*>(img->pixels) + static_cast<ptrdiff_t>(y) * img->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(img);
  SDL_FreeSurface(img);
  return true;
}

bool sprite_load_masks(const Sprite& s) {
  // Set before anything can fail, so an unreadable picture is tried once and not again at every
  // hit test.
  s.masks_loaded = true;
  // A sprite without a file was made in code and has whatever masks it was given.
  if (s.file.empty()) return !s.masks.empty();
  SDL_Surface* raw = IMG_Load(s.file.c_str());
  if (!raw) {
    report_missing("image " + s.file);
    return false;
  }
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!img) return false;
  s.masks.assign(static_cast<size_t>(s.frames), {});
  // Whatever sizes the manifest gives, no frame is larger than the picture
  // and frames past the strip's end have no opaque pixel (an empty mask).
  const int fw = std::min(s.width > 0 ? s.width : img->w / s.frames, img->w);
  // Without a given size, a picture 128 pixels wide with 4 frames yields frames 32 wide and as
  // high as the picture.
  const int fh = std::min(s.height > 0 ? s.height : img->h, img->h);
  SDL_LockSurface(img);
  // Frames lie side by side. With a picture 100 wide and frames 40 wide, frame 2 starts at 80 and
  // has 20 real columns, the rest staying 0; frame 3 would start at 120, so the loop ends and its
  // mask stays empty.
  for (int f = 0; f < s.frames && f * fw < img->w; ++f) {
    auto& m = s.masks[static_cast<size_t>(f)];
    m.assign(static_cast<size_t>(fw) * static_cast<size_t>(fh), 0);
    for (int py = 0; py < fh && py < img->h; ++py) {
      const auto* row = static_cast<const uint8_t*>(img->pixels) + static_cast<ptrdiff_t>(py) * img->pitch;
      for (int px = 0; px < fw && f * fw + px < img->w; ++px) {
        // Alpha is the fourth byte of an RGBA pixel; even the faintest non-zero alpha counts as
        // solid.
        m[static_cast<size_t>(py) * static_cast<size_t>(fw) + static_cast<size_t>(px)] =
            row[(f * fw + px) * 4 + 3] > 0 ? 1 : 0;
      }
    }
  }
  SDL_UnlockSurface(img);
  SDL_FreeSurface(img);
  return true;
}

}  // namespace plat
