/*
 * Patrol movement for a ground enemy in two variants: one turns by flipping the action's facing
 * flag, the other by reversing the enemy's right axis. Both take their speed from the character
 * sheet on entry, apply gravity in the fixed step and zero the velocity on exit. The flag variant
 * looks for a turn in OnFixedUpdate through BeetleReachedBoundary. The axis variant looks in
 * DoUpdate and needs just the right-hand probes, since its right axis is its front.
 */
#include "enemies/walkers/beetle_actions.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sheet.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

float StatSpeed(Npc* npc) {
  // A missing enemy or sheet gives speed 0, so the beetle stands still instead of failing.
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  return sheet != nullptr ? sheet->speed : 0.0f;
}

engine::Vec2 RightOf(Npc* npc) { return npc != nullptr ? npc->GetTransform().Right().XY() : engine::Vec2{1, 0}; }

// The beetle's entry checks, in the order a broken template is most likely to fail them.
void CheckParts(NpcAction& action, const char* type) {
  Npc* npc = action.parent();
  if (npc == nullptr) {
    engine::Log::Error(RealTimeText() + " Parent not assigned properly for " + type + ".");
  } else if (npc->animationController() == nullptr) {
    engine::Log::Error(RealTimeText() + " Cannot find AnimationController for " + type + ".");
  } else if (npc->characterSheet() == nullptr) {
    engine::Log::Warning(RealTimeText() + " Missing a character sheet for " + npc->Object().Name());
  }
}

}  // namespace

bool BeetleReachedBoundary(NpcAction& action) {
  BaseController* c = action.controller();
  // Off the ground there is no edge to judge. Without this test a falling beetle would take the
  // missing ground for a ledge and flip at each fixed step.
  if (c == nullptr || !c->hitBelow()) return false;
  const int mask = c->collisionLayerMask();
  // No ground under the front corner already means a ledge. With ground there, the wall contact on
  // the same side decides.
  if (action.facingRight()) return c->HitBelowRight(mask) ? c->hitRight() : true;
  return c->HitBelowLeft(mask) ? c->hitLeft() : true;
}

void BeetleBrowMoveAction::Fields(engine::FieldSink& f) { f.Add("m_clipName", m_clipName); }

void BeetleBrowMoveAction::OnEnter() {
  CheckParts(*this, "BeetleBrowMoveAction");
  CharacterAnimationController* art = animations();
  // The facing is read from the art's world scale; zero, negative or no controller all mean left.
  SetFacingRight(art != nullptr && art->GetTransform().LossyScale().x > 0.0f);
  const engine::Vec2 v = RightOf(parent()) * StatSpeed(parent());
  SetVelocity(facingRight() ? v : v * -1.0f);
}

void BeetleBrowMoveAction::DoUpdate() {
  Anim* anim = characterAnimation();
  if (anim != nullptr && !m_clipName.Get().empty()) anim->PlayIfNotPlaying(m_clipName.Get());
}

void BeetleBrowMoveAction::OnFixedUpdate() {
  if (paused()) return;
  ApplyNormalGravity(1.0f);
  if (!BeetleReachedBoundary(*this)) return;
  SetFacingRight(!facingRight());
  BaseController* c = controller();
  const engine::Vec2 u = c != nullptr ? c->up() : engine::Vec2{0, 1};
  const engine::Vec2 v = velocity();
  // This is -v + 2(v.u)u, which needs u to have length 1. With u = (0,1) and v = (3,-2), -v is
  // (-3,2), the dot product is -2, and the result is (-3,-2): the walk reverses and the fall
  // stays.
  SetVelocity(v * -1.0f + u * (2.0f * (v.x * u.x + v.y * u.y)));
}

void BeetleBrowMoveAction::OnExit() { SetVelocity({0, 0}); }

void NewBeetleBrowMoveAction::OnEnter() { SetVelocity(RightOf(parent()) * StatSpeed(parent())); }

void NewBeetleBrowMoveAction::DoUpdate() {
  BaseController* c = controller();
  Npc* npc = parent();
  if (c == nullptr || npc == nullptr || !c->hitBelow()) return;
  if (c->HitBelowRight(c->collisionLayerMask()) && !c->hitRight()) return;
  engine::Transform& t = npc->GetTransform();
  // The axis has to turn before the velocity is set, because RightOf reads it again on the next
  // line.
  t.SetRight(t.Right() * -1.0f);
  SetVelocity(RightOf(npc) * StatSpeed(npc));
}

void NewBeetleBrowMoveAction::OnFixedUpdate() { ApplyNormalGravity(1.0f); }

void NewBeetleBrowMoveAction::OnExit() { SetVelocity({0, 0}); }

}  // namespace game
