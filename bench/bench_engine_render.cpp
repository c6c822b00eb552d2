// Frame costs of the renderer: the draw list alone, a whole frame on the software back-end, and the
// same quads drawn straight with SDL as the floor the frame is held to.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/render/camera.h"
#include "engine/render/command_executor.h"
#include "engine/render/draw_list.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int SPRITES = 2000;

/// 2,000 sprites of 32 x 32 screen pixels over one texture with alpha, scattered over one camera's view.
struct SpriteScene {
  engine::Engine engine;
  SpriteScene() {
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::SceneObject& cam = engine::SceneObject::Create("Main");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().SetOrthographicSize(HEIGHT / 64.0f);   // 32 pixels a unit
    engine::TextureRef texture = engine::Texture::Create(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const float dx = (float(x) - 15.5f) / 16.0f, dy = (float(y) - 15.5f) / 16.0f;
        texture->SetPixel(x, y, engine::Color(0.9f, 0.6f, 0.2f, dx * dx + dy * dy < 1.0f ? 1.0f : 0.0f));
      }
    texture->Apply();
    engine::SpriteRef sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f, "ball");
    engine::Random random(1234);
    const float halfW = WIDTH / 64.0f, halfH = HEIGHT / 64.0f;
    for (int i = 0; i < SPRITES; ++i) {
      engine::SceneObject& o = engine::SceneObject::Create("Sprite");
      o.GetTransform().SetPosition({random.Range(-halfW, halfW), random.Range(-halfH, halfH), random.Range(-1.0f, 1.0f)});
      engine::SpriteRenderer& r = o.AddComponent<engine::SpriteRenderer>();
      r.SetSprite(sprite);
      r.SetSortingOrder(random.Range(0, 4));
    }
    engine::RenderWorld::Current().BuildFrame();   // warm: buffers at their full size
  }
};

void BM_DrawListBuild_2000Sprites(benchmark::State& state) {
  SpriteScene scene;
  engine::RenderWorld& world = engine::RenderWorld::Current();
  for (auto _ : state) {
    world.BuildFrame();
    benchmark::DoNotOptimize(world.List().Commands().data());
  }
  state.counters["sprites_per_frame"] = double(world.List().Items().size());
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawListBuild_2000Sprites)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame_2000Sprites(benchmark::State& state) {
  SpriteScene scene;
  engine::RenderWorld& world = engine::RenderWorld::Current();
  engine::HeadlessBackend backend;
  for (auto _ : state) {
    world.BuildFrame();
    backend.Rasterize(world.List(), WIDTH, HEIGHT);
  }
  state.counters["sprites_per_frame"] = double(world.List().Items().size());
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftwareFrame_2000Sprites)->Unit(benchmark::kMillisecond);

/// The floor under the frame above: the same quads (rectangles, order, texture, blending) drawn by hand
/// with SDL_RenderCopyF on SDL's software renderer of a surface of the same size and format, after a
/// clear of the whole surface, and flushed as ours is. No read-back: ours does none either.
void BM_SoftwareFrame_2000Sprites_RawSdl(benchmark::State& state) {
  SpriteScene scene;
  const engine::DrawList& list = engine::RenderWorld::Current().List();
  std::vector<SDL_FRect> quads;
  for (const engine::DrawCommand& c : list.Commands())
    if (c.kind == engine::DrawCommandKind::Quad)
      quads.push_back(SDL_FRect{c.rect.x, float(HEIGHT) - (c.rect.y + c.rect.height), c.rect.width, c.rect.height});
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
  std::vector<std::uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (float(x) - 15.5f) / 16.0f, dy = (float(y) - 15.5f) / 16.0f;
      pixels[std::size_t(y * 32 + x)] = (dx * dx + dy * dy < 1.0f ? 0xFF000000u : 0u) | 0x00E69933u;
    }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 32 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const SDL_Rect source{0, 0, 32, 32};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const SDL_FRect& quad : quads) SDL_RenderCopyF(renderer, texture, &source, &quad);
    SDL_RenderFlush(renderer);
  }
  state.counters["sprites_per_frame"] = double(quads.size());
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame_2000Sprites_RawSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
