/*
 * Takes a bush from idle to removal. OnInit makes the art; an accepted hit reaches
 * OnAttackedByQuib, which asks for loot, starts the die clip and sets m_totalTime; DoUpdate then
 * counts up to that time and calls DestroySelf. The sign of m_totalTime is the state: negative
 * means the bush is not dying.
 */
#include "objects/breakables/bush.h"

#include "core/contracts/i_room_zone.h"
#include "core/contracts/i_universe.h"
#include "core/doodads/doodad_id.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "objects/breakables/breakable_art.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "world/contracts/i_loot_manager.h"

namespace game {

void Bush::Fields(engine::FieldSink& f) {
  AttackableDoodad::Fields(f);
  f.Add("m_bushAnimTemplate", m_bushAnimTemplate);
  f.Add("m_animParent", m_animParent);
  f.Add("m_attackedSfx", m_attackedSfx);
}

void Bush::OnInit(const std::vector<DoodadParameters*>* parameters) {
  AttackableDoodad::OnInit(parameters);
  m_bushAnim = engine::Ref<OvAnim>(MakeBreakableArt(m_bushAnimTemplate, m_animParent.Get(), Object()));
  if (OvAnim* anim = m_bushAnim.Get()) anim->Play(_idleClipName);
}

void Bush::OnEnable() {
  AttackableDoodad::OnEnable();
  if (OvAnim* anim = m_bushAnim.Get()) anim->Play(_idleClipName);
}

std::string Bush::LootTableId() {
  IUniverse* universe = IUniverse::instance();
  // A cast from null gives null, so a missing active room and a room that is no IRoomZone both end
  // in the empty zone name.
  const auto* room = universe != nullptr ? dynamic_cast<const IRoomZone*>(universe->activeRoom()) : nullptr;
  return TreasureChestParameter::GetLootTableId(TreasureChestParameter::Type::Bush,
                                                room != nullptr ? room->zoneName() : std::string());
}

void Bush::OnAttackedByQuib() {
  const engine::Vec3 at = GetTransform().Position();
  const std::string table = LootTableId();
  if (ILootManager* loot = ILootManager::instance()) {
    loot->GenerateLoot(table, {at.x, at.y});
  } else {
    engine::Log::Info("No loot manager: loot table " + table + " not rolled at " + MakeDoodadId("", at.x, at.y),
                      &Object());
  }
  if (m_attackedSfx) AudioManager::PlayOneShot(m_attackedSfx);
  OvAnim* anim = m_bushAnim.Get();
  if (anim != nullptr) anim->Play(_dieClipName);
  m_elapsedTime = 0.0f;
  // Without art the length is 0 and not -1: the bush still counts as dying, and the first update
  // with time on the clock removes it.
  m_totalTime = anim != nullptr ? anim->GetLength(_dieClipName) : 0.0f;
}

void Bush::DoUpdate() {
  if (m_totalTime < 0.0f) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime > m_totalTime) {
    // Back to -1 before the removal, so a further update returns early and does not destroy the
    // bush twice.
    m_totalTime = -1.0f;
    DestroySelf();
  }
}

}  // namespace game
