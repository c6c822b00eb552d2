#pragma once

#include <optional>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"
#include "framework/events/delegate.h"
#include "world/level/world_type.h"
#include "world/progress/level_record.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class LevelData;
class SavedLevelRecords;

/// One node of the world map's chain: a level of the level table, or an empty way-point on the road
/// between two levels. It keeps the level's saved record, whose accessible flag says whether a road
/// reaches it, and shows the art the map presenter gives it only while it is open.
class MapIcon final : public engine::Component, public engine::ui::ClickReceiver {
public:
  /// The click target's size in map units.
  static constexpr float COLLIDER_SIZE = 30.0f;

  void Fields(engine::FieldSink& f);
  void Awake() override { Init(); }
  void OnClick() override;

  /// Takes the level table's entry and the stored record once the services are there; until then the
  /// icon stays uninitialised (an empty way-point to everyone) and a later call tries again.
  void Init();

  WorldType world() const { return m_world; }
  MapIcon* previousIcon() const { return m_previousIcon.Get(); }
  MapIcon* nextIcon() const { return m_nextIcon.Get(); }
  bool initialized() const { return m_initialized; }
  const LevelData* currentLevel() const { return m_currentLevel; }
  /// The record, stored or fresh; none for an empty way-point.
  const LevelRecord* levelRecords() const { return m_levelRecords ? &*m_levelRecords : nullptr; }
  engine::SceneObject* mapIconInstance() const { return m_mapIconInstance.Get(); }

  bool isLevel() const { return m_currentLevel != nullptr; }
  bool isPlayable() const { return isLevel(); }
  bool isTown() const;
  /// The level's title, "" for a way-point.
  std::string levelId() const;
  std::string levelName() const;
  bool isCompleted() const { return m_levelRecords && m_levelRecords->isCompleted; }
  int rescuedVillagers() const { return m_levelRecords ? int(m_levelRecords->villagersFound.size()) : 0; }
  bool isPerfected() const { return m_levelRecords && rescuedVillagers() == totalVillagers; }
  MapIcon* previousPlayableIcon() const;
  MapIcon* nextPlayableIcon() const;

  /// Whether a road reaches the icon. Asking the town opens it; a way-point answers for the next icon.
  bool isReachableByRoad();
  /// Opens (or closes) the icon: its record is stored in the save's records, written at the next save.
  void SetIsReachableByRoad(bool reachable);

  /// The art pops in from nothing with a bounce.
  void TweenInIcon();
  /// Replaces the icon's art by `art`, shown only while the icon is open.
  void SetMapIcon(engine::SceneObject* art);

  Delegate<MapIcon&> Clicked{"MapIcon.Clicked"};

  WorldType m_world = WorldType::debug;
  int m_level = 0;
  engine::Ref<MapIcon> m_previousIcon;
  engine::Ref<MapIcon> m_nextIcon;
  int totalVillagers = 3;

private:
  template <class Step>
  MapIcon* FindPlayable(Step step) const;

  std::optional<LevelRecord> m_levelRecords;
  bool m_recordStored = false;   // the record came from the save, so changes go back to it
  const LevelData* m_currentLevel = nullptr;
  SavedLevelRecords* m_savedLevelRecords = nullptr;
  bool m_initialized = false;
  engine::Ref<engine::SceneObject> m_mapIconInstance;
};

}  // namespace game
