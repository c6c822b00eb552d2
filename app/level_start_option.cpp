/*
 * Turns a level title given on the command line into a started level. AddIfAsked hands the title
 * to a new scene object, whose Update polls until the app controller has a current place, then
 * calls StartLevel once and destroys the object. StartLevel makes its checks before its first
 * write, so a refusal changes nothing but the log.
 */
#include "app/level_start_option.h"

#include "core/base/i_save_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/level/level_database.h"

namespace app {

namespace {

constexpr const char* LEVEL_TABLE = "data/assets/levels.json";

std::string KnownTitles(game::LevelDatabase& table) {
  std::string titles;
  for (const game::LevelData& row : table.GetAllLevelData()) {
    if (!titles.empty()) titles += ", ";
    titles += "'" + row.title() + "'";
  }
  return titles.empty() ? std::string("none") : titles;
}

}  // namespace

engine::ExtraOption LevelStartOption::Declaration() {
  return {OPTION, "TITLE", "after the boot, play the level of this title (e.g. \"Forest 1-1\")"};
}

void LevelStartOption::AddIfAsked(engine::Engine& engine, const engine::CommandLine& options) {
  std::optional<std::string> title = options.Extra(OPTION);
  if (!title) return;
  engine::SceneObject& object = engine.CreateObject(OBJECT_NAME);
  object.AddComponent<LevelStartOption>().SetTitle(std::move(*title));
}

// The boot scene goes away with the first place; this object must outlive it.
void LevelStartOption::Awake() { Object().MarkPersistent(); }

void LevelStartOption::Update() {
  // Makes any further Update before the object is gone a no-op.
  if (m_done) return;
  game::AppControllerSpi* app = game::AppController::Existing();
  if (app == nullptr || app->currentPlace() == nullptr) return;
  // Set before the attempt, and StartLevel's result is not used, so a refused title is reported
  // once and not retried.
  m_done = true;
  StartLevel();
  engine::Destroy(Object());
}

bool LevelStartOption::StartLevel() const {
  const std::string prefix = std::string(OPTION) + " '" + m_title + "': ";
  game::ServiceLocator* locator = game::ServiceLocator::Get();
  // Each lookup passes null on to the next, so a missing locator, service or table ends in the
  // same error below.
  game::GameDataService* data = locator != nullptr ? locator->GetService<game::GameDataService>().Get() : nullptr;
  game::LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (table == nullptr) {
    engine::Log::Error(prefix + "no level table is loaded (the boot scene's GameDataService sets " + LEVEL_TABLE +
                       ")");
    return false;
  }
  if (table->GetLevelData(m_title) == nullptr) {
    engine::Log::Error(prefix + "no such level in " + LEVEL_TABLE + "; known titles: " + KnownTitles(*table));
    return false;
  }
  // The locator needs no null check here: a table was found, and that is only reached through it.
  game::ISaveService* save = locator->GetService<game::ISaveService>().Get();
  if (save == nullptr) {
    engine::Log::Error(prefix + "no save service to hold the current level");
    return false;
  }
  // The title doubles as the level id. It is stored before the place change is requested.
  save->levelData().currentLevelId = m_title;
  engine::Log::Info(prefix + "starting the level");
  game::AppController::GoToPlaceAsync(game::PixelPlaces::GAMEPLAY());
  return true;
}

}  // namespace app
