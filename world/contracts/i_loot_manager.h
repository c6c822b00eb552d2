#pragma once

#include <string>

#include "engine/core/math/vec2.h"

namespace game {

/// What the world, the level objects and the enemies need of the gameplay scene's loot manager: none of
/// them links the economy, which implements it. The manager installs itself; without one (a level scene
/// opened alone, tests, menus) `instance()` is null and callers say so in the log and go on. Kept per
/// engine, so each test starts without one.
class ILootManager {
public:
  virtual ~ILootManager() = default;

  /// The installed loot manager, or null (also once it is destroyed).
  static ILootManager* instance();
  /// Makes `manager` the loot manager (a component or an interface of one).
  static void Install(ILootManager& manager);
  /// Removes `manager` if it is the installed one.
  static void Uninstall(const ILootManager& manager);

  /// Readies the manager once the gameplay manager has placed it.
  virtual void Init() = 0;
  /// Rolls loot table `tableId` and drops what it gives at `position`.
  virtual void GenerateLoot(const std::string& tableId, engine::Vec2 position) = 0;
};

}  // namespace game
