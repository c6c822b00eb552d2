/*
 * Ties one spot on the map to its level data and saved record, and shows whether the road has
 * reached it. `Init` loads both, and the other methods work on the icon's own copy of the record,
 * which is written back through `SavedLevelRecords` when it changes. Icons form a chain by their
 * previous and next links; way-points in it are skipped when a playable icon is sought and take
 * their open state from the icons after them. The art is a separate object, attached by
 * `SetMapIcon` and popped in when the icon opens.
 */
#include "menus/map/map_icon.h"

#include "core/base/i_save_service.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/services/service_locator.h"
#include "world/game_data_service.h"
#include "world/level/level_data.h"
#include "world/progress/saved_level_records.h"

namespace game {

void MapIcon::Fields(engine::FieldSink& f) {
  f.Add("m_world", m_world);
  f.Add("m_level", m_level);
  f.Add("m_previousIcon", m_previousIcon);
  f.Add("m_nextIcon", m_nextIcon);
  f.Add("totalVillagers", totalVillagers);
}

// Can be called repeatedly: until the services, the level table and the records are all there it
// returns without setting `m_initialized`, and the next call tries again.
void MapIcon::Init() {
  if (m_initialized) return;
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return;
  GameDataService* data = locator->GetService<GameDataService>().Get();
  LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
  if (table == nullptr) return;
  m_currentLevel = table->GetLevelData(m_world, m_level);

  ISaveService* save = locator->GetService<ISaveService>().Get();
  SavedLevelRecords* records = save != nullptr ? save->GetSavedData<SavedLevelRecords>() : nullptr;
  if (records == nullptr) {
    // Not initialised: without records the icon could not be opened, so a later Init tries again.
    m_currentLevel = nullptr;
    return;
  }
  m_savedLevelRecords = records;
  const std::string id = levelId();
  const LevelRecord* stored = records->GetLevelRecord(id);
  // Tells a record that exists in the save from one only this icon holds; `isReachableByRoad`
  // writes back only the former.
  m_recordStored = stored != nullptr;
  if (stored != nullptr) {
    // A copy, so later changes reach the save only through `SaveLevelRecord`.
    m_levelRecords = *stored;
  } else if (isLevel()) {
    // Held by the icon alone until the icon is opened.
    LevelRecord fresh;
    fresh.levelId = id;
    m_levelRecords = fresh;
  }
  // Added after the last early return, so retries do not pile up colliders.
  Object().AddComponent<engine::BoxCollider>().SetSize({COLLIDER_SIZE, COLLIDER_SIZE, 0.0f});
  m_initialized = true;
}

void MapIcon::OnClick() {
  engine::Log::Info(std::to_string(engine::Time::frameCount()) + " MapIcon " + Object().Name() + " was clicked.",
                    &Object());
  Clicked.Invoke(*this);
}

bool MapIcon::isTown() const { return m_currentLevel != nullptr && m_currentLevel->isTown(); }

std::string MapIcon::levelId() const { return m_currentLevel != nullptr ? m_currentLevel->title() : std::string(); }

std::string MapIcon::levelName() const { return m_currentLevel != nullptr ? m_currentLevel->name() : std::string(); }

// Begins one step away, so the icon itself is not considered unless the chain loops back to it.
template <class Step>
MapIcon* MapIcon::FindPlayable(Step step) const {
  // The chain is authored, so a loop in it is a scene fault: stop after as many steps as there can be icons.
  int guard = 100000;
  for (MapIcon* icon = step(this); icon != nullptr && guard-- > 0; icon = step(icon))
    if (icon->isPlayable()) return icon;
  return nullptr;
}

MapIcon* MapIcon::previousPlayableIcon() const {
  return FindPlayable([](const MapIcon* icon) { return icon->previousIcon(); });
}

MapIcon* MapIcon::nextPlayableIcon() const {
  return FindPlayable([](const MapIcon* icon) { return icon->nextIcon(); });
}

// Not a plain getter: asking a closed town opens it, and saves that if its record was already
// stored.
bool MapIcon::isReachableByRoad() {
  if (m_levelRecords && !m_levelRecords->isAccessibleByRoad && isTown()) {
    // The town is always open.
    m_levelRecords->isAccessibleByRoad = true;
    if (m_recordStored && m_savedLevelRecords != nullptr)
      m_savedLevelRecords->SaveLevelRecord(m_levelRecords->levelId, &*m_levelRecords);
  }
  if (!isLevel()) {
    MapIcon* next = nextIcon();
    if (next == nullptr) {
      engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " Unexpected empty node " + Object().Name() +
                               " does not have a next icon. Should not end on an empty node.",
                           &Object());
      return false;
    }
    // A way-point answers for what follows it: two way-points before a closed level are both
    // closed, and both open with it.
    return next->isReachableByRoad();
  }
  return m_levelRecords && m_levelRecords->isAccessibleByRoad;
}

void MapIcon::SetIsReachableByRoad(bool reachable) {
  // Loads the record first if that has not happened yet; otherwise there would be nothing to mark
  // or save.
  Init();
  // A way-point pops in each time it is opened, while the record check below limits a level to the
  // change from closed to open.
  if (!isLevel() && reachable) TweenInIcon();
  if (m_levelRecords) {
    // Has to compare before the next line overwrites the old state.
    if (reachable && !m_levelRecords->isAccessibleByRoad) TweenInIcon();
    m_levelRecords->isAccessibleByRoad = reachable;
    if (m_savedLevelRecords != nullptr) {
      m_savedLevelRecords->SaveLevelRecord(m_levelRecords->levelId, &*m_levelRecords);
      m_recordStored = true;
    }
  } else if (isLevel()) {
    engine::Log::Warning("MapIcon is missing level records!", &Object());
  }
}

void MapIcon::TweenInIcon() {
  engine::SceneObject* art = m_mapIconInstance.Get();
  if (art == nullptr) return;
  // Read before the shrink below, as this is the size the tween grows back to.
  const engine::Vec3 scale = art->GetTransform().LocalScale();
  // Shrunk while not yet activated, so hidden art does not flash up at full size.
  art->GetTransform().SetLocalScale(engine::Vec3::One() * 0.00001f);
  art->SetActive(true);
  engine::ui::ScaleTweener& tween = engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(*art, 0.25f, scale);
  tween.SetMethod(engine::ui::TweenMethod::BounceIn);
}

// The icon owns its art: replacing it destroys the old object, and passing the same object again
// only places it anew.
void MapIcon::SetMapIcon(engine::SceneObject* art) {
  if (engine::SceneObject* previous = m_mapIconInstance.Get(); previous != nullptr && previous != art)
    engine::Destroy(previous);
  m_mapIconInstance = art;
  if (art == nullptr) return;
  art->GetTransform().SetParent(&GetTransform(), false);
  art->GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f});
  art->GetTransform().SetLocalScale(engine::Vec3::One());
  // Art set on an open icon shows at once, without the pop; on a closed one it waits for
  // `TweenInIcon`.
  art->SetActive(isReachableByRoad());
}

}  // namespace game
