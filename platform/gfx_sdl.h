#pragma once
#include <string>
#include <unordered_map>

#include "platform/blend_effect.h"
#include "platform/gfx.h"
#include "platform/lru_cache.h"
#include "platform/scaled_copies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

// Drawing through an SDL renderer: the accelerated one of a window on a
// machine with a real GPU (or, when asked for, SDL's software renderer).
// World and output are render-target textures.
class SdlGfx : public Gfx {
 public:
  explicit SdlGfx(SDL_Renderer* renderer);
  ~SdlGfx() override;

  bool read_output(std::vector<uint8_t>& rgba, int& w, int& h) override;
  void present() override;
  void fill_rect(int x, int y, int w, int h, Color8 c) override;
  void fill_polygon(const std::vector<PixelPoint>& points, Color8 c) override;
  void outline_polygon(const std::vector<PixelPoint>& points, Color8 c) override;
  void copy_sprite(const Sprite& sprite, SpriteLook look, const CopyPlacement& at, Color8 c) override;
  void copy_sprite_effect(const Sprite& sprite, uint32_t effect, const CopyPlacement& at, Color8 c) override;
  bool text_size(const Font& font, const std::string& line, int& w, int& h) override;
  void copy_text(const Font& font, const std::string& line, const CopyPlacement& at, Color8 c) override;
  void forget_sprite(const Sprite* sprite) override;

 protected:
  void start_world(int w, int h, Color8 clear) override;
  void start_gui(double kx, double ky) override;
  void resize_output(int w, int h) override;
  void drop_images() override;

 private:
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  SDL_Texture* sprite_texture(const Sprite& sprite, SpriteLook look);
  // The strip through the blend effect, made once; nullptr when it has none.
  SDL_Texture* effect_texture(const Sprite& sprite, uint32_t effect);
  TextEntry* text_entry(const Font& font, const std::string& line);
  void copy(SDL_Texture* t, const CopyPlacement& at, Color8 c);
  SDL_Texture* scaled_copy(SDL_Texture* source, const CopyPlacement& at, int flip);
  void forget_texture(SDL_Texture* source);

  static constexpr int64_t kMaxScaledPixels = 8 * 1024 * 1024;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  SDL_Texture* world_ = nullptr;
  SDL_Texture* output_ = nullptr;
  std::unordered_map<const Sprite*, SDL_Texture*> sprites_, silhouettes_;
  LruCache<std::string, TextEntry> texts_;
  ScaledCopies<SDL_Texture*> scaled_;
  // The strips drawn through the blend effect (after the scaled copies, so
  // they go first: dropping one drops its copies).
  using EffectKey = EffectImageKey<const Sprite*>;
  LruCache<EffectKey, SDL_Texture*, EffectImageKeyHash<const Sprite*>> effects_;
};

}  // namespace plat
