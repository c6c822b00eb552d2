// Frame costs of the renderer: the draw list alone, and a whole frame on the software back-end.
#include <benchmark/benchmark.h>

#include "engine/core/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/render/camera.h"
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

}  // namespace

BENCHMARK_MAIN();
