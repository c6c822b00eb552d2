/*
 * Looks once for a lost villager after the detector is attached and after each room change. Check
 * cancels the previous look and starts Look, which waits for ground, searches and shows the pop-up
 * for a limited time.
 */
#include "economy/effects/villager_detector.h"

#include <vector>

#include "core/contracts/i_quib.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/i_character_controller.h"
#include "engine/core/scene/scene_object.h"
#include "world/contracts/i_lost_villager.h"

namespace game {

namespace {

bool QuibOnGround() {
  IQuib* quib = IQuib::instance();
  const ICharacterController* controller = quib != nullptr ? quib->characterController() : nullptr;
  return controller != nullptr && controller->hitBelow();
}

/// A villager of the active room still waiting to be found; none otherwise.
bool LostVillagerInActiveRoom() {
  IUniverse* universe = IUniverse::instance();
  IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  // The room interface is cast across to its component to reach the scene object; a null room
  // casts to null, so the one test below covers both cases.
  const auto* component = dynamic_cast<engine::Component*>(room);
  if (component == nullptr) return false;
  const ILostVillager* villager = component->Object().GetComponentInChildren<ILostVillager>();
  return villager != nullptr && !villager->isFound();
}

}  // namespace

void VillagerDetector::HandleQuibDeath(const QuibDeathEvent&) {
  StopAllRoutines();
  SetDetecting(false);
}

void VillagerDetector::Check() {
  if (!m_detectorActive) return;
  // A Look left from the previous room could hide the new pop-up too early, so both it and its
  // display are cleared before the next one starts.
  SetDetecting(false);
  StopAllRoutines();
  StartRoutine(Look());
}

// The room is searched after the waits, so it is the one active at that time that counts. With a
// find, the pop-up appears 0.25 s after landing and goes 2.5 s later.
engine::Routine VillagerDetector::Look() {
  while (!QuibOnGround()) co_await engine::NextFrame();
  co_await engine::Seconds(SETTLE_SECONDS);
  if (!LostVillagerInActiveRoom()) co_return;
  SetDetecting(true);
  PlayDetectedSound();
  co_await engine::Seconds(SHOW_SECONDS);
  SetDetecting(false);
}

}  // namespace game
