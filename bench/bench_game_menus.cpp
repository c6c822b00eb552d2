// The world map's start-up over a long chain (40 levels, two way-points between each, the first half
// opened): every icon initialised and given its art, the avatar made, the open roads drawn and the HUD
// set up. It runs in the frame the map scene starts, so it has to fit well inside one.
// BM_SlotLoadToMap times the real road over the shipped data/ instead: from the slot menu's load of a
// used slot to the world map's first initialised frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/headless_boot.h"
#include "bench/fresh_data_dir_main.h"
#include "core/base/find_in_scenes.h"
#include "core/base/i_save_service.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/line_renderer.h"
#include "engine/render/register_render_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_model.h"
#include "menus/map/map_paths.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_view.h"
#include "menus/map/quib_avatar.h"
#include "menus/register_menus_types.h"
#include "menus/title/file_select_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "presentation/ui/ov_widget_txt.h"
#include "world/game_data_service.h"
#include "world/game_data_service_registration.h"
#include "world/level/level_data.h"
#include "world/level/level_database.h"
#include "world/progress/saved_level_records.h"

namespace {

// Only the first LEVELS / 2 levels get a saved record, so with 40 the records cover Forest 1 to
// Forest 20 and the current level is Forest 20.
constexpr int LEVELS = 40;
constexpr int WAY_POINTS_BETWEEN = 2;

/// A slot held in memory with the level records; saving writes nothing.
struct MemorySave final : engine::Component, game::ISaveService {
  // A set keeps the ids, so recording one twice changes nothing. No time is stored, and
  // GetLastUseTime answers empty even for an id that HasBeenUsed reports as used.
  struct History final : game::DoodadHistoryData {
    void RecordUse(const std::string& id) override { used.insert(id); }
    bool HasBeenUsed(const std::string& id) const override { return used.count(id) > 0; }
    std::optional<std::int64_t> GetLastUseTime(const std::string&) const override { return std::nullopt; }
    std::set<std::string> used;
  };
  game::DoodadHistoryData& doodadHistory() override { return history; }
  game::QuibData& quibData() override { return quib; }
  game::CurrentLevelData& levelData() override { return level; }
  game::GameStats& gameStats() override { return stats; }
  bool Save() override { return true; }
  // Reports success without reading anything, since the benchmark fills the members directly
  // before the first start-up.
  game::SaveLoadStatus Load() override { return game::SaveLoadStatus::Loaded; }
  // Passes the request on to FindSaveable over the records list, so a saveable that was not put in
  // that list cannot be found through this service.
  game::ISaveable* FindSavedData(std::type_index type, bool (*isA)(game::ISaveable&)) override {
    return FindSaveable(records, type, isA);
  }
  History history;
  game::QuibData quib;
  game::CurrentLevelData level;
  game::GameStats stats;
  // Plain addresses, not owned: BM_MapStartup keeps the level records as a local and lists its
  // address here.
  std::vector<game::ISaveable*> records;
};

// The one source of the level ids: the table rows, the saved records, the current level and the
// level icons' object names all take theirs from here, so they agree by construction. Index 0
// gives "Forest 1" and index 39 "Forest 40".
std::string LevelTitle(int i) { return "Forest " + std::to_string(i + 1); }

// Wraps an object already built in the engine as a template asset, so the benchmark needs no asset
// file for its art or avatar.
engine::AssetRef<engine::TemplateAsset> TemplateOf(engine::SceneObject& o) {
  return engine::AssetRef<engine::TemplateAsset>(
      std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(o), false));
}

// The services, the save and the templates are built once; each iteration builds a new map tree
// with the timer paused, times only GoWith, then pauses again to count the roads and tear the tree
// down.
void BM_MapStartup(benchmark::State& state) {
  engine::Engine engine;
  engine::TypeRegistry& registry = engine.Service<engine::TypeRegistry>();
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterUiTypes(registry);
  game::RegisterMenusTypes(registry);

  game::ServiceLocator& locator = engine::SceneObject::Create("ServiceLocator").AddComponent<game::ServiceLocator>();
  engine::SceneObject& data = engine::SceneObject::Create("GameDataService");
  game::GameDataService& service = data.AddComponent<game::GameDataService>();
  auto table = std::make_shared<game::LevelDatabase>();
  // Each row carries the same world and level number that the matching icon gets below: row 0 is
  // forest level 1, and so is the first icon.
  for (int i = 0; i < LEVELS; ++i) {
    game::LevelData row;
    row.m_title = LevelTitle(i);
    row.m_world = game::WorldType::forest;
    row.m_level = i + 1;
    table->m_levelData.push_back(row);
  }
  service.m_levelDatabase = engine::AssetRef<game::LevelDatabase>(table);
  locator.RegisterService<game::GameDataService>(data.AddComponent<game::GameDataServiceRegistration>());
  game::SavedLevelRecords records;
  for (int i = 0; i < LEVELS / 2; ++i) {
    game::LevelRecord r{LevelTitle(i), {"A", "B"}, true, true};
    records.SaveLevelRecord(r.levelId, &r);
  }
  engine::SceneObject& saveObject = engine::SceneObject::Create("Save");
  MemorySave& save = saveObject.AddComponent<MemorySave>();
  save.records = {&records};
  // Index 19, so "Forest 20": the last level that has a record, which puts the current level at
  // the end of the recorded half.
  save.level.currentLevelId = LevelTitle(LEVELS / 2 - 1);
  locator.RegisterService<game::ISaveService>(
      saveObject.AddComponent<game::GenericMBServiceRegistration<game::ISaveService>>());

  // The art, the road segment and the avatar, shared by every start-up.
  engine::SceneObject& art = engine.CreateObjectAsleep("IconArt");
  art.AddComponent<engine::SpriteRenderer>();
  const engine::AssetRef<engine::TemplateAsset> artTemplate = TemplateOf(art);
  engine::SceneObject& avatarObject = engine.CreateObjectAsleep("QuibAvatar");
  avatarObject.AddComponent<game::QuibAvatar>();
  const engine::AssetRef<engine::TemplateAsset> avatarTemplate = TemplateOf(avatarObject);
  engine::SceneObject& segment = engine.CreateObjectAsleep("Segment");
  engine::LineRenderer& line = segment.AddComponent<engine::LineRenderer>();

  std::int64_t roads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Built asleep, like the rest of the map, so that the references between paths, presenter,
    // HUD, view and icons are all set before WakeTree runs.
    engine::SceneObject& pathsObject = engine.CreateObjectAsleep("MapPaths");
    game::MapPaths& paths = pathsObject.AddComponent<game::MapPaths>();
    paths.m_lineRendererTemplate = &line;
    engine::SceneObject& root = engine.CreateObjectAsleep("MapPresenter");
    game::MapPresenter& presenter = root.AddComponent<game::MapPresenter>();
    engine::SceneObject& hudObject = engine.CreateObjectAsleep("MapHud", &root);
    game::MapHud& hud = hudObject.AddComponent<game::MapHud>();
    // Each of the three HUD texts gets an object of its own under the HUD, with a Label added
    // before the OvWidgetTxt that the HUD field then points to.
    for (engine::Ref<game::OvUITxt>* label : {&hud.m_levelLabelA, &hud.m_levelLabelB, &hud.m_pixelsLabel}) {
      engine::SceneObject& o = engine.CreateObjectAsleep("Label", &hudObject);
      o.AddComponent<engine::ui::Label>();
      *label = &o.AddComponent<game::OvWidgetTxt>();
    }
    presenter.m_hud = &hud;
    engine::SceneObject& viewObject = engine.CreateObjectAsleep("MapView", &root);
    game::MapView& view = viewObject.AddComponent<game::MapView>();
    view.mapPaths = &paths;
    // All five icon kinds share one template, so whichever kind an icon turns out to be, it is
    // given the same art.
    view.townIconTemplate = view.completedLevelIconTemplate = view.perfectedLevelIconTemplate =
        view.uncompletedLevelIconTemplate = view.emptyNodeTemplate = artTemplate;
    view.quibAvatarTemplate = avatarTemplate;
    game::MapIcon* previous = nullptr;
    // The first level has a single icon and each later one has two way-points before it, so the
    // chain holds 1 + 39 * 3 = 118 icons.
    for (int i = 0; i < LEVELS; ++i) {
      for (int w = 0; w < (i == 0 ? 0 : WAY_POINTS_BETWEEN) + 1; ++w) {
        // The last step of the inner loop is the level itself: w == 0 for the first level, w == 2
        // for the others, after way-points at w == 0 and w == 1.
        const bool level = w == (i == 0 ? 0 : WAY_POINTS_BETWEEN);
        engine::SceneObject& o = engine.CreateObjectAsleep(level ? LevelTitle(i) : "Road", &viewObject);
        // Level index 1 puts its way-points at x = 60 and 80 and its own icon at x = 100, all at y
        // = 10. The height repeats every three levels as 0, 10, 20.
        o.GetTransform().SetPosition({float(i * 60 + w * 20), float((i % 3) * 10), 0.0f});
        game::MapIcon& icon = o.AddComponent<game::MapIcon>();
        icon.m_world = game::WorldType::forest;
        // Way-points carry level 0, which no real level uses because those count from 1.
        icon.m_level = level ? i + 1 : 0;
        // Links the chain both ways as it grows. The first icon keeps no previous one and the last
        // no next one.
        if (previous != nullptr) {
          icon.m_previousIcon = previous;
          previous->m_nextIcon = &icon;
        }
        previous = &icon;
      }
    }
    // The paths object is not a child of the presenter's root, so it has to be woken, and later
    // destroyed, separately.
    engine.WakeTree(pathsObject);
    engine.WakeTree(root);
    state.ResumeTiming();

    presenter.GoWith(std::make_shared<game::MapModel>());

    state.PauseTiming();
    // Read before the paths object is destroyed below; the sum is divided by the iteration count
    // at the end to give the average per start-up.
    roads += std::int64_t(paths.pathInstances().size());
    // The avatar is destroyed separately, and before the root, because the presenter that hands
    // out its pointer goes with the root. The test covers a start-up that made no avatar.
    if (game::QuibAvatar* avatar = presenter.quibAvatar()) engine::DestroyNow(&avatar->Object());
    engine::DestroyNow(&root);
    engine::DestroyNow(&pathsObject);
    state.ResumeTiming();
  }
  state.counters["roads"] = double(roads) / double(state.iterations());
}
BENCHMARK(BM_MapStartup)->Unit(benchmark::kMillisecond);

constexpr int MAX_ROAD_FRAMES = 900;   // a stretch of the road that takes longer than this has failed

/// Slot 0 as a player leaves it after Forest 1-1: the level completed, the road on to Forest 1-2 open.
constexpr const char* USED_SLOT =
    R"({"savedLevelRecords":{"Forest 1-1":{"levelId":"Forest 1-1","villagersFound":["forest11_b","forest11_c",)"
    R"("forest11_a"],"isCompleted":true,"isAccessibleByRoad":true},"Forest 1-2":{"levelId":"Forest 1-2",)"
    R"("villagersFound":[],"isCompleted":false,"isAccessibleByRoad":true},"Town":{"levelId":"Town",)"
    R"("villagersFound":[],"isCompleted":false,"isAccessibleByRoad":true}},"currentLevelId":"Forest 1-1",)"
    R"("returnLevelId":null,"repairedBuildings":[],"inventory":{"MagnetBracelet":1,"coin":120},"achievements":{},)"
    R"("quibData":{"level":1,"maxLevel":1},"keyActionSavedKeys":[],"gameStats":{"timeSpent":300.0,)"
    R"("deathCount":0,"enemiesKilled":4,"pixelsCollected":120}})";

/// Runs frames until `done` answers true; false when it does not within MAX_ROAD_FRAMES.
template <class Done>
bool RunUntil(bench::HeadlessGame& game, int& frames, Done done) {
  // The condition is tested before each frame, so `frames` is the number of frames already run: 0
  // if it held at once. After the 900th frame the return below tests it one last time.
  for (frames = 0; frames < MAX_ROAD_FRAMES; ++frames) {
    if (done()) return true;
    game.Frame();
  }
  return done();
}

/// From the slot menu's load of the used slot 0 to the first frame the world map's presenter is
/// initialised, one load per iteration; the boot to the title and the menu's opening are not timed.
void BM_SlotLoadToMap(benchmark::State& state) {
  // The main of this program sets the variable to a fresh temporary directory. Without it there is
  // nowhere to put the slot, and the benchmark is skipped.
  const char* dataDir = std::getenv("QUIB_DATA_DIR");
  if (dataDir == nullptr) {
    state.SkipWithError("no data directory for the slot");
    return;
  }
  // The temporary stream closes at the end of this statement, so the whole slot is on disk before
  // the first game boots.
  std::ofstream(std::filesystem::path(dataDir) / "save0.txt", std::ios::binary) << USED_SLOT;
  const char* failure = nullptr;
  int loadFrames = 0;
  int errors = 0;
  {
    // Outlives each game in the loop, so error lines from boot, menu, load and teardown all count.
    // The enclosing block ends it before the results are reported.
    bench::QuietLog log;
    for (auto _ : state) {
      state.PauseTiming();
      auto game = std::make_unique<bench::HeadlessGame>();
      int frames = 0;
      game::FileSelectPresenter* files = nullptr;
      if (game->BootToTitle() < 0) {
        failure = "the boot did not reach the title place";
      } else if (!RunUntil(*game, frames, [&] {
                   // The menu opens as the press-start prompt's Ok opens it, once the title takes input.
                   game::TitleScenePresenter* title = game::FindInScenes<game::TitleScenePresenter>();
                   // Asked again on each frame until the title reports its files shown, and not
                   // after that, so the menu is not opened twice.
                   if (title != nullptr && !title->shownFiles()) title->ShowFileMenu();
                   files = game::FindInScenes<game::FileSelectPresenter>();
                   return title != nullptr && title->shownFiles() && files != nullptr && files->readyForInput();
                 })) {
        failure = "the slot menu did not open";
      }
      // Resumed before the failure check, so a failed iteration also pairs its pause with a
      // resume.
      state.ResumeTiming();
      if (failure != nullptr) break;

      files->LoadGame(0);
      // The lookup remembers its find per engine, and each iteration has a new one, so a presenter
      // from an earlier load cannot satisfy this test.
      if (!RunUntil(*game, loadFrames, [] {
            const game::MapPresenter* map = game::FindInScenes<game::MapPresenter>();
            return map != nullptr && map->initialized();
          })) {
        failure = "the load did not reach an initialised world map";
      }

      state.PauseTiming();
      game.reset();
      state.ResumeTiming();
      if (failure != nullptr) break;
    }
    errors = log.errors();
  }
  if (failure != nullptr) {
    state.SkipWithError(failure);
    return;
  }
  if (errors > 0) state.SkipWithError("the load logged an error line");
  // The count from the last load, not an average over the iterations.
  state.counters["frames"] = loadFrames;
}
BENCHMARK(BM_SlotLoadToMap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksInAFreshDataDir(argc, argv); }
