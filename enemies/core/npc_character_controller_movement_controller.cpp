/*
 * Gives an enemy's movement its character and body controller, and turns a hit into a
 * state-machine event. Init centres the movement object on its parent, then fetches the controller
 * through npc(), which looks the enemy up and keeps it. Hits arrive at HitTaken, which needs that
 * same enemy and the movement machine.
 */
#include "enemies/core/npc_character_controller_movement_controller.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/characters/character_sheet.h"
#include "core/controllers/base_controller.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "enemies/core/find_character.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"

namespace game {

void WarnNoMovementMachine(const Npc& npc, const engine::Component& controller) {
  const CharacterSheet* sheet = npc.characterSheet();
  // Prefers the stat record's name and falls back to the object's name for an enemy without a
  // record.
  const std::string name = sheet != nullptr ? sheet->characterName : npc.Name();
  engine::Log::Warning(RealTimeText() + " " + name + " has no movement state machine; the hit is not passed on.",
                       &controller.Object());
}

void NpcCharacterControllerMovementController::Fields(engine::FieldSink& f) {
  MovementController::Fields(f);
  f.Add("m_sleepWhenOffScreen", m_sleepWhenOffScreen);
}

Npc* NpcCharacterControllerMovementController::npc() const {
  // The flag is set before the search, so a failed lookup is not repeated here on every call.
  if (m_character.Get() == nullptr && !m_characterSearched) {
    m_characterSearched = true;
    if (Npc* found = FindCharacter(GetTransform())) m_character = engine::Ref<Npc>(found);
  }
  return m_character.Get();
}

ICharacter* NpcCharacterControllerMovementController::character() const { return npc(); }

BaseController* NpcCharacterControllerMovementController::controller() const { return m_controller.Get(); }

void NpcCharacterControllerMovementController::Init() {
  MovementController::Init();
  // A zero local position makes the movement object's world position equal its parent's.
  GetTransform().SetLocalPosition({0, 0, 0});
  // A controller that is already set is kept.
  if (m_controller.Get() == nullptr) m_controller = engine::Ref<BaseController>(GetController());
}

BaseController* NpcCharacterControllerMovementController::GetController() const {
  const Npc* enemy = npc();
  if (enemy == nullptr) return nullptr;
  // The box must sit on the same object as the Npc; children are not searched.
  if (auto* box = enemy->GetComponent<RigidbodySkinnedBoxController>()) return box;
  engine::Log::Error(RealTimeText() + " " + enemy->Name() +
                         " has no RigidbodySkinnedBoxController on its root; an enemy needs one to move.",
                     &enemy->Object());
  return nullptr;
}

void NpcCharacterControllerMovementController::HitTaken(engine::Vec2 /*direction*/) {
  const Npc* enemy = npc();
  if (enemy == nullptr) return;
  // The hit's direction plays no part in the event sent.
  if (engine::Fsm* machine = movementFsm()) {
    machine->SendEvent("getHit");
  } else {
    WarnNoMovementMachine(*enemy, *this);
  }
}

}  // namespace game
