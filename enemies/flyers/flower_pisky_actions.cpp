/*
 * State actions that move a pisky sideways between walls, play its hit reaction and feed it
 * waypoints. They share data through named machine variables: the init action writes the speed,
 * the wait time and the first target, and the update action steps waypointCounter and writes
 * nextWaypointPosition. Each lookup tolerates a variable the machine does not have.
 */
#include "enemies/flyers/flower_pisky_actions.h"

#include <limits>

#include "core/characters/character_sheet.h"
#include "enemies/core/npc.h"
#include "enemies/flyers/flower_pisky_with_waypoints.h"
#include "enemies/flyers/flyer_art.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/machine.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

float StatSpeed(Npc* npc) {
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  return sheet != nullptr ? sheet->speed : 0.0f;
}

}  // namespace

void FlowerPiskyMovementAction::Fields(engine::FieldSink& f) { f.Add("m_clipNames", m_clipNames); }

void FlowerPiskyMovementAction::OnEnter() {
  const engine::fsm::Variable* v = Machine().FindVariable("movementDirection");
  // An absent variable gives direction 0, which keeps the velocity at zero and never counts as
  // blocked.
  m_movementDirection = {static_cast<float>(v != nullptr ? v->Get<int>() : 0), 0, 0};
  PlayRandomClip(*this, m_clipNames);
}

void FlowerPiskyMovementAction::DoUpdate() {
  SetVelocity({m_movementDirection.x * StatSpeed(parent()), 0.0f});
  // Only a wall on the side being flown towards counts, so one still touched after the turn does
  // not flip the pisky back. At speed 3 heading right, a right hit makes the direction -1 and the
  // next update sets -3.
  const bool blocked = (m_movementDirection.x < 0.0f && HitLeft()) || (m_movementDirection.x > 0.0f && HitRight());
  if (!blocked) return;
  m_movementDirection.x = -m_movementDirection.x;
  // The variable is turned too, because OnEnter reads it again when the state is next entered.
  if (engine::fsm::Variable* v = Machine().FindVariable("movementDirection")) v->Set(-v->Get<int>());
  ArtFlip(*this);
}

void FlowerPiskyGetHitAction::Fields(engine::FieldSink& f) { f.Add("m_getHitClipName", m_getHitClipName); }

void FlowerPiskyGetHitAction::OnEnter() {
  FlashBonesWithColor(engine::Color{1, 0, 0, 1}, 0.1f, 2);
  PlayAnimation(m_getHitClipName);
  Anim* anim = characterAnimation();
  if (anim == nullptr) return;
  // Drops an earlier registration first, so entering again cannot leave two callbacks behind.
  StopListening();
  anim->AddClipCompleted(AnimCallback::Of(*this, &FlowerPiskyGetHitAction::OnClipCompleted));
  m_listening = true;
}

void FlowerPiskyGetHitAction::OnClipCompleted() {
  StopListening();
  Finish();
}

void FlowerPiskyGetHitAction::StopListening() {
  if (!m_listening) return;
  m_listening = false;
  if (Anim* anim = characterAnimation()) anim->RemoveClipCompleted(AnimCallback::Of(*this, &FlowerPiskyGetHitAction::OnClipCompleted));
}

void FlowerPiskyGetHitAction::OnExit() { StopListening(); }

void FlowerPiskyGetHitAction::OnMachineStopped() { StopListening(); }

void FlowerPiskyWithWaypointsInitAction::OnEnter() { TryInit(); }

void FlowerPiskyWithWaypointsInitAction::DoUpdate() {
  if (!IsFinished()) TryInit();
}

void FlowerPiskyWithWaypointsInitAction::TryInit() {
  auto* pisky = dynamic_cast<FlowerPiskyWithWaypoints*>(parent());
  // With an empty parameter list the action stays unfinished, and DoUpdate tries again.
  if (pisky == nullptr || pisky->doodadParameters().empty()) return;
  if (const auto* p = pisky->GetParameter<FlowerPiskyWithWaypointsParameters>()) {
    if (engine::fsm::Variable* v = Machine().FindVariable("speed")) v->Set(p->speed);
    if (engine::fsm::Variable* v = Machine().FindVariable("waypointWaitTime")) v->Set(p->waypointWaitTime);
    if (engine::fsm::Variable* next = Machine().FindVariable("nextWaypointPosition")) {
      const engine::SceneObject* first = p->waypoints.empty() ? nullptr : p->waypoints.front().Get();
      // Without a usable first waypoint the target is the pisky's own position.
      next->Set((first != nullptr ? first->GetTransform() : pisky->GetTransform()).Position().XY());
    }
  }
  Finish();
}

void FlowerPiskyUpdateWaypointAction::OnEnter() {
  auto* pisky = dynamic_cast<FlowerPiskyWithWaypoints*>(parent());
  engine::fsm::Variable* counter = Machine().FindVariable("waypointCounter");
  if (counter == nullptr || counter->IsNone() || pisky == nullptr) {
    // The largest float makes the wait practically endless, and the action does not finish.
    if (engine::fsm::Variable* wait = Machine().FindVariable("waypointWaitTime"))
      wait->Set(std::numeric_limits<float>::max());
    return;
  }
  const std::vector<engine::Vec2>& waypoints = pisky->waypoints;
  const int count = static_cast<int>(waypoints.size());
  int at = counter->Get<int>();
  if (at >= 0 && at < count) {
    if (engine::fsm::Variable* next = Machine().FindVariable("nextWaypointPosition"))
      next->Set(waypoints[static_cast<std::size_t>(at)]);
    ++at;
  }
  // With three waypoints, counter 2 writes the third position and wraps to 0; a counter of 5
  // writes none and also restarts at 0.
  if (at >= count) at = 0;
  counter->Set(at);
  if (count > 0) Finish();
}

}  // namespace game
