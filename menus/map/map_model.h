#pragma once

#include <string>

#include "framework/events/delegate.h"
#include "framework/mvp/model.h"

namespace game {

struct CurrentLevelData;
class IInventoryService;
class MapIcon;
struct QuibData;

/// What the world map shows of the save: the hero's form, the coins, and the level chosen. Its records
/// are taken from the service locator when it is made (none without it).
class MapModel final : public Model {
public:
  static constexpr int TOTAL_VILLAGERS = 3;   // villagers per level

  MapModel();

  /// The save's current level becomes the icon's (a way-point's is empty); LevelChanged is raised.
  void SetCurrentLevel(MapIcon& icon);
  void RaiseLevelChangedEvent(MapIcon& icon);
  /// Sets the current level and goes to the gameplay place without fade or save. The map's own launch
  /// goes through the presenter; this has no caller.
  void LoadLevel(const std::string& levelId);

  int totalVillagers() const { return TOTAL_VILLAGERS; }
  /// The hero's form level; 1 without a save.
  int quibLevel() const;
  int currentPixelQuantity() const;
  bool alwaysDisplay() const { return true; }

  Delegate<MapIcon&> LevelChanged{"MapModel.LevelChanged"};
  Delegate<int> RescuedVillagerCountChanged{"MapModel.RescuedVillagerCountChanged"};   // never raised

  IInventoryService* inventory = nullptr;
  QuibData* quibData = nullptr;
  CurrentLevelData* levelData = nullptr;
};

}  // namespace game
