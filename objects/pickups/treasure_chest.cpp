/*
 * Opens a chest, drops its loot and announces the opening. The chest keeps no opened flag of its
 * own: isOpened asks LevelStatistics by the chest's id, and OnInit uses the answer to show a
 * rebuilt chest as already emptied. OnInteract rolls the loot table and then raises
 * ChestOpenedEvent with the same id.
 */
#include "objects/pickups/treasure_chest.h"

#include "core/base/find_in_scenes.h"
#include "core/contracts/i_room_zone.h"
#include "core/contracts/i_universe.h"
#include "core/doodads/doodad_id.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "world/contracts/i_loot_manager.h"
#include "world/progress/level_statistics.h"

namespace game {
namespace {

// Gives an empty name when there is no universe, no active room, or an active room that is not an
// IRoomZone.
std::string ActiveZoneName() {
  IUniverse* universe = IUniverse::instance();
  const auto* room = universe != nullptr ? dynamic_cast<const IRoomZone*>(universe->activeRoom()) : nullptr;
  return room != nullptr ? room->zoneName() : std::string();
}

}  // namespace

void TreasureChest::Fields(engine::FieldSink& f) {
  InteractiveDoodad::Fields(f);
  f.Add("m_openSfx", m_openSfx);
  f.Add("m_lootSpawnPosition", m_lootSpawnPosition);
}

void TreasureChest::Awake() {
  InteractiveDoodad::Awake();
  if (m_lootSpawnPosition.Get() == nullptr) m_lootSpawnPosition = engine::Ref<engine::SceneObject>(Object());
}

// Lists only TreasureChestParameter and, unlike the teleporter, does not combine it with the
// base's types.
std::optional<DoodadParameterTypes> TreasureChest::doodadParameterTypes() {
  return DoodadParameterTypes{std::type_index(typeid(TreasureChestParameter))};
}

void TreasureChest::OnInit(const std::vector<DoodadParameters*>* parameters) {
  InteractiveDoodad::OnInit(parameters);
  // Comes after the base set-up, so the blocked use and the open pose are the last values written.
  if (isOpened()) DoPreviouslyEmpty();
}

void TreasureChest::DoPreviouslyEmpty() {
  canInteract = false;
  // Normalized time 1 is the end of the clip, so the chest stands open without playing the opening
  // again.
  if (OvAnim* anim = interactAnim()) anim->SetNormalizedTime("interact", 1.0f);
}

bool TreasureChest::isOpened() const {
  // Searched on every ask: the statistics belong to the gameplay scene, the chest to a room.
  LevelStatistics* statistics = FindInScenes<LevelStatistics>();
  // Without statistics the chest counts as closed and stays usable.
  return statistics != nullptr && statistics->IsTreasureChestOpened(id());
}

std::string TreasureChest::lootTableId() const {
  // The active room's zone matters here only for a chest without a parameter; otherwise the
  // parameter alone decides.
  if (const TreasureChestParameter* parameter = GetParameter<TreasureChestParameter>()) return parameter->lootTableId();
  return TreasureChestParameter::GetLootTableId(TreasureChestParameter::Type::Small, ActiveZoneName());
}

void TreasureChest::InRange() {
  if (m_inRange) return;
  m_inRange = true;
  InteractiveDoodad::InRange();
}

void TreasureChest::Idle() {
  if (!m_inRange) return;
  m_inRange = false;
  InteractiveDoodad::Idle();
}

void TreasureChest::OnInteract() {
  if (!canInteract) return;
  if (m_openSfx) AudioManager::PlayOneShot(m_openSfx);
  engine::SceneObject* spot = m_lootSpawnPosition.Get();
  // Awake already filled in a missing spot, but the reference is resolved again here and the
  // chest's own position covers a null result.
  const engine::Vec3 at = (spot != nullptr ? spot : &Object())->GetTransform().Position();
  const std::string table = lootTableId();
  if (ILootManager* loot = ILootManager::instance()) {
    loot->GenerateLoot(table, {at.x, at.y});
  } else {
    engine::Log::Info("No loot manager: loot table " + table + " not rolled at " + MakeDoodadId("", at.x, at.y),
                      &Object());
  }
  // Raised whether or not a loot manager was there to roll the table, so the opening is announced
  // even when nothing drops.
  EventBus::instance().Raise(ChestOpenedEvent(id()));
}

}  // namespace game
