#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "framework/services/service_ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class IQuibStatsHost;

/// The hero's evolution level and the stats of each level, on the hero's object. The level and the highest
/// level allowed live in the save's hero record (QuibData), so the form outlives the scene; the stats and
/// ability lists come from the level table, a JSON text asset parsed once per component life. LevelUp and
/// LevelDown change the form only when the new form's controller fits between floor and ceiling, and every
/// change is announced (LevelChangeEvent for the hero's form switch, then QuibLevelChangeEvent).
///
/// Level and maxLevel always read within 1 .. the hero's number of forms: a stored value outside it (an
/// edited or damaged save) is corrected where it is read or written, with one warning. A level the table
/// has no record for reads the record of the nearest level it has (one warning per level); an empty or
/// unreadable table gives every level the default record.
class QuibStats final : public engine::Component {
public:
  /// One level's stats, as the level table writes them.
  struct QuibLevelData {
    std::string description;            // the portrait's name line
    std::vector<std::string> abilities;
    int attack = 1;
    int health = 1;
    float attackSpeed = 1.0f;
    float speed = 1.0f;
    float critChance = 0.0f;
    int xpRequired = 0;
  };

  /// The hero's number of forms while no hero tells it.
  static constexpr int DEFAULT_FORM_COUNT = 3;

  void Fields(engine::FieldSink& f);
  /// Takes the save's hero record and the inventory from the service locator.
  void Awake() override;

  /// Raised on every level change and at Init, before QuibLevelChangeEvent.
  Delegate<> LevelChangeEvent{"QuibStats.LevelChangeEvent"};

  int level();
  void SetLevel(int value);
  int maxLevel();
  void SetMaxLevel(int value);

  /// Fields of the current level's record.
  const std::string& description();
  float speed();
  int baseDamage();
  /// The current level's health plus the heart pieces held.
  int maxHealth();
  /// The parsed table, by level number as decimal text.
  const std::map<std::string, QuibLevelData, std::less<>>& levelData();

  /// Whether the current level's record lists `abilityId` (exact letter case).
  bool HasAbility(std::string_view abilityId);
  /// Appends `abilityId` to the current level's record, in memory and for this component's life only.
  void AwardAbility(std::string abilityId);

  void Init();
  void Exit();
  /// Exit, then Init: raises both level events with the level unchanged.
  void ResetStats();

  void LevelUp();
  void LevelDown();
  /// The free height above and below the hero: rays straight down and straight up from his position on his
  /// controller's layers; +infinity when either misses (or without a hero).
  float GetDistanceFromGoundToCeiling();
  void DispatchLevelChange();

  /// Logs, for each record and each listed id that is not a known ability, the error
  /// "[<engine time>] Could not find ability <id> as described in the json."; returns how many it found.
  /// The level table is checked this way in debug builds when it is parsed.
  static int LogUnknownAbilities(const std::map<std::string, QuibLevelData, std::less<>>& table);

  engine::AssetRef<engine::TextAsset> m_quibLevelsJson;   // the level table; dropped once parsed

private:
  void LoadJson();
  void ParseTable(const engine::TextAsset& asset);
  /// The record of the current level, or of the nearest level the table has, or the default record.
  QuibLevelData& CurrentRecord();
  QuibData& Record();
  IInventoryService* Inventory();
  IQuibStatsHost* Host() const;
  int FormCount() const;
  /// `value` within 1 .. FormCount(), with a warning naming `what` when it was not.
  int Clamped(int value, const char* what);
  float FormHeight(int formIndex) const;

  std::map<std::string, QuibLevelData, std::less<>> m_levelData;
  QuibLevelData m_defaultRecord;
  std::set<int> m_reportedMissingLevels;   // levels already warned about as having no record
  mutable engine::Ref<IQuibStatsHost> m_host;   // found on this object at first need
  ServiceRef<ISaveService> m_saveService;
  ServiceRef<IInventoryService> m_inventory;
  QuibData m_unsavedQuibData;              // the hero's record when there is no save service
  bool m_reportedNoSave = false;
  bool m_initialized = false;
};

}  // namespace game
