// The first activation of a large room: the room object woken, its tile map's meshes and colliders
// built, its placements initialised. An instant room switch has to fit in a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/sprite/tile_map.h"
#include "world/contracts/i_doodad_placement_manager.h"
#include "world/rooms/pixel_room.h"

namespace {

/// Stands for the room's placements: counts its initialisations.
struct CountingPlacements final : engine::Component, game::IDoodadPlacementManager {
  void Init() override { ++inits; }
  void Exit() override {}
  int inits = 0;
};

/// A 64 x 36 room of terrain: a floor, walls, platforms, steps and slopes.
std::vector<std::string> RoomRows() {
  const int w = 64, h = 36;
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int y = 0; y < h; ++y) rows[y][0] = rows[y][w - 1] = '#';
  for (int x = 0; x < w; ++x) rows[h - 1][x] = rows[h - 2][x] = '#';
  for (int p = 0; p < 6; ++p)
    for (int x = 4 + p * 10; x < 10 + p * 10 && x < w - 1; ++x) rows[h - 8 - (p % 3) * 7][x] = '#';
  for (int s = 0; s < 6; ++s) {
    rows[h - 3 - s][20 + s] = '/';
    for (int x = 21 + s; x < 27; ++x) rows[h - 3 - s][x] = '#';
    rows[h - 3 - s][40 - s] = '\\';
  }
  return rows;
}

void BM_RoomFirstActivation(benchmark::State& state) {
  engine::Engine engine;
  const std::vector<std::string> rows = RoomRows();
  std::int64_t placements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject& room = engine::SceneObject::Create("Room");
    room.SetActive(false);
    engine::SceneObject& tiles = engine::SceneObject::Create("Tilemap", &room);
    tiles.SetLayer(10);
    engine::TileMap& map = tiles.AddComponent<engine::TileMap>();
    engine::TileMapLayer layer;
    layer.name = "Ground";
    layer.rows = rows;
    map.SetLayers({layer});
    CountingPlacements& counting = room.AddComponent<CountingPlacements>();
    game::PixelRoom& pixelRoom = room.AddComponent<game::PixelRoom>();
    state.ResumeTiming();

    // What the world does to a room it enters for the first time.
    room.SetActive(true);
    pixelRoom.tilemap()->Build();
    pixelRoom.Init();
    benchmark::DoNotOptimize(pixelRoom.bounds());

    state.PauseTiming();
    placements += counting.inits;
    engine::DestroyNow(room);
    state.ResumeTiming();
  }
  state.counters["rooms_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["placement_inits"] = double(placements) / double(state.iterations());
}
BENCHMARK(BM_RoomFirstActivation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
