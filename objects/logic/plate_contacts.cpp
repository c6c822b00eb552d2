/*
 * Decides which colliders weigh on a plate and keeps the list of those now on it. Enter and Exit
 * return true just when the list changed, so a plate can react to that alone, and both log entries
 * and exits that do not pair up. The list holds references that may die without an exit, which
 * DropDead clears out.
 */
#include "objects/logic/plate_contacts.h"

#include <algorithm>

#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_npc.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "objects/platforms/push_block.h"

namespace game {
namespace {

bool IsHeroController(const engine::Collider& collider) {
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  return controller != nullptr && controller->collider() == &collider;
}

bool ParentCarriesPushBlock(const engine::Collider& collider) {
  const engine::Transform* parent = collider.GetTransform().Parent();
  return parent != nullptr && parent->Object().GetComponent<PushBlock>() != nullptr;
}

}  // namespace

// An NPC that does not trigger this kind of plate still falls through to the block test. A
// pressure plate looks for the PushBlock on the collider's parent, a toggle plate on the
// collider's own object.
bool CountsOnPlate(engine::Collider& collider, PlateKind kind) {
  if (IsHeroController(collider)) return true;
  if (const INpc* npc = collider.Object().GetComponent<INpc>()) {
    if (kind == PlateKind::pressure ? npc->triggersPressurePlates() : npc->triggersTogglePlates()) return true;
  }
  if (kind == PlateKind::pressure) return ParentCarriesPushBlock(collider);
  return collider.Object().GetComponent<PushBlock>() != nullptr;
}

// A reference whose collider is gone yields null and so cannot match a live one.
bool PlateContacts::Contains(const engine::Collider& collider) const {
  return std::any_of(m_colliders.begin(), m_colliders.end(),
                     [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &collider; });
}

bool PlateContacts::Enter(engine::Collider& collider, const engine::SceneObject* plate) {
  if (!CountsOnPlate(collider, m_kind)) return false;
  if (Contains(collider)) {
    // Two entries without an exit between: the list already holds it, so the plate stays as it is.
    const bool expected = m_kind == PlateKind::pressure &&
                          (IsHeroController(collider) || ParentCarriesPushBlock(collider));
    const std::string text = RealTimeText() + " " + m_plateClass + " trigger entries and exits are out of step: " +
                             collider.Object().Name() + " entered twice.";
    if (expected) {
      engine::Log::Warning(text, plate);
    } else {
      engine::Log::Error(text, plate);
    }
    return false;
  }
  m_colliders.emplace_back(&collider);
  return true;
}

bool PlateContacts::Exit(engine::Collider& collider, const engine::SceneObject* plate) {
  auto it = std::find_if(m_colliders.begin(), m_colliders.end(),
                         [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &collider; });
  if (it != m_colliders.end()) {
    // Removed whether or not it would count now: an enemy being destroyed may have lost its parts.
    m_colliders.erase(it);
    return true;
  }
  // Colliders that do not count were refused by Enter, so their exit is no mismatch and goes
  // unreported.
  if (CountsOnPlate(collider, m_kind)) {
    engine::Log::Error(RealTimeText() + " " + m_plateClass + " trigger entries and exits are out of step: " +
                           collider.Object().Name() + " left without entering.",
                       plate);
  }
  return false;
}

// Returns whether something was removed: three held with one destroyed leaves two and gives true,
// and a second call gives false.
bool PlateContacts::DropDead() {
  const std::size_t before = m_colliders.size();
  m_colliders.erase(std::remove_if(m_colliders.begin(), m_colliders.end(),
                                   [](const engine::Ref<engine::Collider>& c) { return c.Get() == nullptr; }),
                    m_colliders.end());
  return m_colliders.size() != before;
}

const std::vector<engine::Ref<engine::Collider>>& PlateContacts::colliders() {
  // This discards the result, so a caller that needs to know about lost colliders must call
  // DropDead before asking for the list.
  DropDead();
  return m_colliders;
}

}  // namespace game
