#pragma once

#include <filesystem>
#include <string>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game::test {

/// The shipped enemies from their templates, graphs and stat rows: every enemy graph of data/graphs and
/// the real stat table, in the enemy fixture's room.
class ShippedEnemyTest : public EnemyActionTest {
protected:
  ShippedEnemyTest();

  /// The enemy `id` from its template at `at` (its box's centre), initialised with `parameters`.
  Npc& Place(const std::string& id, engine::Vec2 at, const std::vector<DoodadParameters*>* parameters = nullptr);
};

}  // namespace game::test
