/*
 * Answers questions about the hero's facing and position, and waits for him to come near. The
 * three questions are settled once in OnEnter, while the range action has no entry step and tests
 * every update until it can finish.
 */
#include "enemies/actions/sensing/quib_side_actions.h"

#include "core/contracts/i_quib.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"

namespace game {

void IsQuibFacingRightAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void IsQuibFacingRightAction::OnEnter() {
  // The drawn facing belongs to the shipped hero's form controller; a hero without one faces nowhere.
  const Quib* hero = dynamic_cast<Quib*>(quib());
  // The cast gives null both for no hero and for another kind of hero, so one check covers the two
  // and the answer becomes noEvent.
  const QuibAnimationController* form = hero != nullptr ? hero->animationController() : nullptr;
  const bool right = form != nullptr && form->GetTransform().LossyScale().x >= 0.0f;
  End(right ? yesEvent : noEvent);
}

void NpcIsQuibAboveAction::Fields(engine::FieldSink& f) {
  f.Add("quibIsAboveEvent", quibIsAboveEvent);
  f.Add("quibIsBelowEvent", quibIsBelowEvent);
}

void NpcIsQuibAboveAction::OnEnter() {
  IQuib* hero = quib();
  if (hero == nullptr) {
    Finish();
    return;
  }
  // With the root at y = 3 and the hero at y = 2 the answer is below; at 3 and 3 it is above.
  End(rootPosition().y > hero->quibTransform().Position().y ? quibIsBelowEvent : quibIsAboveEvent);
}

void NpcIsQuibOnTheRightAction::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void NpcIsQuibOnTheRightAction::OnEnter() {
  IQuib* hero = quib();
  End(hero != nullptr && hero->quibTransform().Position().x > rootPosition().x ? yesEvent : noEvent);
}

void WaitForQuibToBeWithinRangeAction::Fields(engine::FieldSink& f) {
  f.Add("m_squaredDistance", m_squaredDistance);
  f.Add("m_requiresLineOfSight", m_requiresLineOfSight);
}

void WaitForQuibToBeWithinRangeAction::DoUpdate() {
  // The limit is already squared: a range of 5 units has to be entered as 25.
  if (WithinSquaredDistanceToPlayer(m_squaredDistance.Get(), m_requiresLineOfSight.Get())) Finish();
}

}  // namespace game
