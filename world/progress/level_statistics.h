#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"
#include "framework/services/service_ref.h"
#include "hero/i_level_statistics.h"
#include "world/progress/checkpoint_data.h"

namespace game {

class ChestOpenedEvent;
class CheckpointReachedEvent;
class IInventoryService;
class ISaveService;
class KeyActionData;
class LevelData;
class LevelEndReachedEvent;
class QuibDeathEvent;
class QuitToMapEvent;
class VillagerFoundEvent;

/// The running level's progress, one per gameplay scene: the villagers rescued, the chests opened, the
/// checkpoints touched, the coins and form the hero had, and the key flags that last for the level, kept
/// as three snapshots (the level start, the last checkpoint, now). A checkpoint copies now into the
/// checkpoint's snapshot; a death rolls now back to it, keeping the villagers rescued and the level's key
/// flags set since; a quit to the map rolls everything back to the level start and reloads the slot.
///
/// It initialises once the service locator exists: at its first frame, and on demand at the top of every
/// event handler and query, so an event that arrives before the first frame (the hero's own start-up
/// raises the first checkpoint) is snapshotted on top of the initialised state, never under it.
class LevelStatistics final : public engine::Component, public ILevelStatistics {
public:
  /// The statistics of the running level (per engine), or null.
  static LevelStatistics* instance();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  /// The six start-up steps; runs once, and only while the service locator exists.
  void Init();
  bool initialized() const { return m_initialized; }

  // --- ILevelStatistics ---
  bool levelCleared() const override { return m_levelCleared; }
  /// The last checkpoint's position and form; none until a checkpoint event arrived.
  std::optional<QuibCheckpointSnapshot> lastCheckpoint() const override;

  // --- queries ---
  /// The level table's row whose title is the save's current level id; null without one.
  static const LevelData* currentLevel();
  int foundVillagerQuantity();
  std::vector<std::string> GetFoundVillagers();
  bool IsVillagerFound(std::string_view villagerId);
  bool IsTreasureChestOpened(std::string_view chestId);
  bool IsCheckpointActivated(std::string_view checkpointId);
  const std::vector<std::string>& GetActivatedCheckpoints();
  /// The level's flags, the checkpoint's copy of the saved flags, then the saved flags themselves;
  /// false for an empty key.
  bool KeyActionKeyIsSet(std::string_view key);
  /// The coins held now less those held at the level start; 0 without the locator or the inventory.
  /// Negative after a death took back coins held at the level start.
  int pixelsCollectedThisLevel();

  // --- changes ---
  void AddVillagerFound(const std::string& villagerId);
  void RemoveVillagerFound(const std::string& villagerId);
  void AddCheckpointActivated(const std::optional<std::string>& checkpointId);
  void RemoveCheckpointActivated(const std::string& checkpointId);
  void SetLevelKeyAction(const std::string& key, bool active);
  /// Writes the current level's record, with the villagers found, into the save's level records in memory.
  void LockInVillagers();
  /// Sets the inventory's coins to `coins` through the inventory, which raises its events.
  void RollBackCoins(int coins);
  void DispatchRescuedVillagersChanged(int count);

  /// Raised with the number of villagers found whenever it may have changed.
  Delegate<int> RescuedVillagersChanged;

  CheckpointData levelStartData;
  CheckpointData lastCheckpointData;
  CheckpointData currentData;
  bool isCheckpointReached = false;

private:
  void OnCheckpointReached(const CheckpointReachedEvent& e);
  void OnQuibDeath(const QuibDeathEvent& e);
  void OnQuitToMap(const QuitToMapEvent& e);
  void OnLevelEndReached(const LevelEndReachedEvent& e);
  void OnVillagerFound(const VillagerFoundEvent& e);
  void OnChestOpened(const ChestOpenedEvent& e);
  static IInventoryService* inventory();
  KeyActionData* savedKeys() const;

  std::vector<std::string> m_checkpointsActivated;
  ServiceRef<ISaveService> m_saveService;
  bool m_levelCleared = false;
  bool m_initialized = false;
  bool m_initializing = false;   // a listener of the start-up's villager events may ask a query
};

}  // namespace game
