/*
 * Registers the two wall-crawling actions by name, through AddAction rather than the AddComponent
 * used for scene components.
 */
#include "enemies/register_enemy_families.h"

#include "enemies/crawlers/new_wall_crawler_walk_action.h"
#include "enemies/crawlers/wall_crawler_walk_action.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterCrawlersTypes(engine::TypeRegistry& registry) {
  registry.AddAction<WallCrawlerWalkAction>("WallCrawlerWalkAction");
  registry.AddAction<NewWallCrawlerWalkAction>("NewWallCrawlerWalkAction");
}

}  // namespace game
