/*
 * Turns the enemy's art over time, resets the enemy root, makes a bone a moving platform, and
 * reshapes a box collider. Only the turn spans several updates: entry checks its fields and sets a
 * flag, then each update works out the angle due by now and applies just the difference. The
 * others do their work within a single call on entry or exit.
 */
#include "enemies/actions/npc_transform_actions.h"

#include "enemies/core/npc.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "framework/utils/interpolate.h"
#include "objects/platforms/moving_platform_self_runner.h"
#include "presentation/anim/anim.h"

namespace game {

// --- turning the art ---

void NpcRotateArtAction::Fields(engine::FieldSink& f) {
  f.Add("m_rotateTimeInSeconds", m_rotateTimeInSeconds);
  f.Add("m_rotateAmountInDegrees", m_rotateAmountInDegrees);
}

void NpcRotateArtAction::OnEnter() {
  m_elapsed = 0.0f;
  m_rotated = 0.0f;
  // Cleared before the checks, so an entry that fails cannot carry on with a turn cut short
  // earlier.
  m_turning = false;
  Npc* npc = parent();
  if (npc == nullptr || npc->Object().Name().empty()) {
    engine::Log::Warning(Where("parent") + ": the enemy root is missing or unnamed; the art does not turn");
    Finish();
    return;
  }
  // The time is looked at first, so when both fields are unset the warning names only the time.
  const char* unset = m_rotateTimeInSeconds.IsNone()     ? "m_rotateTimeInSeconds"
                      : m_rotateAmountInDegrees.IsNone() ? "m_rotateAmountInDegrees"
                                                         : nullptr;
  if (unset != nullptr) {
    engine::Log::Warning(Where(unset) + ": not set for " + npc->Object().Name() + "; the art does not turn");
    Finish();
    return;
  }
  m_turning = true;
}

void NpcRotateArtAction::DoUpdate() {
  if (!m_turning) return;
  const float duration = m_rotateTimeInSeconds.Get();
  const float amount = m_rotateAmountInDegrees.Get();
  m_elapsed += engine::Time::deltaTime();
  // Testing the time before easing means a duration of zero makes the whole turn in the first
  // update and never reaches the easing call. With an amount of 90 and 85 already turned, this
  // last step turns 5.
  if (m_elapsed >= duration) {
    Turn(amount - m_rotated);
    m_turning = false;
    Finish();
    return;
  }
  const float target = Interpolate::EaseInOutExpo(0.0f, amount, m_elapsed, duration);
  // Easing gives the total angle due, while Turn takes a step: with a target of 30 and 20 already
  // turned, it turns 10.
  Turn(target - m_rotated);
}

void NpcRotateArtAction::Turn(float degrees) {
  // The step is counted even when the art or the enemy is missing, so degrees skipped that way are
  // not made up later.
  m_rotated += degrees;
  Anim* anim = characterAnimation();
  Npc* npc = parent();
  if (anim == nullptr || npc == nullptr) return;
  anim->transform().RotateAround(npc->GetTransform().Position(), {0.0f, 0.0f, 1.0f}, degrees);
}

// --- resetting the root ---

void NpcResetLocalTransform::Fields(engine::FieldSink& f) {
  f.Add("executeOnEnter", executeOnEnter);
  f.Add("executeOnExit", executeOnExit);
}

void NpcResetLocalTransform::OnEnter() {
  if (executeOnEnter) Reset();
}

void NpcResetLocalTransform::OnExit() {
  if (executeOnExit) Reset();
}

void NpcResetLocalTransform::Reset() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  engine::Transform& root = npc->GetTransform();
  // These are local values, so the root lands wherever its parent is, with the parent's turn and
  // scale.
  root.SetLocalScale({1.0f, 1.0f, 1.0f});
  root.SetLocalRotation(engine::Quat::Identity());
  root.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// --- a bone that carries the hero ---

void BoneAddMovingPlatformAction::Fields(engine::FieldSink& f) {
  f.Add("m_targetBoneName", m_targetBoneName);
  OneStepFields(f);
}

void BoneAddMovingPlatformAction::Act() {
  if (m_targetBoneName.IsNone() || m_targetBoneName.Get().empty()) {
    engine::Log::Error(Where("m_targetBoneName") + ": no bone named");
    return;
  }
  Anim* anim = characterAnimation();
  auto* rig = anim != nullptr ? anim->sceneObject().GetComponent<engine::bone::BoneRig>() : nullptr;
  // The rig is looked for on the art's own object only. Without art, rig or bone nothing is added,
  // and no message is logged.
  engine::SceneObject* bone = rig != nullptr ? rig->GetBone(m_targetBoneName.Get()).Get() : nullptr;
  // A second runner would carry the riders twice in every physics step.
  if (bone != nullptr && bone->GetComponent<MovingPlatformSelfRunner>() == nullptr) {
    bone->AddComponent<MovingPlatformSelfRunner>();
  }
}

// --- reshaping a box ---

void AdjustBoxColliderBoundsAction::Fields(engine::FieldSink& f) {
  f.Add("boxCollider", boxCollider);
  f.Add("center", center);
  f.Add("size", size);
  OneStepFields(f);
}

void AdjustBoxColliderBoundsAction::Act() {
  engine::SceneObject* object = boxCollider.IsNone() ? nullptr : boxCollider.Get().object.Get();
  auto* box = object != nullptr ? object->GetComponent<engine::BoxCollider>() : nullptr;
  if (box == nullptr) {
    engine::Log::Error(ActionWhere(*this, "boxCollider") + ": no box collider to reshape");
    return;
  }
  if (!center.IsNone()) box->SetCenter(center.Get());
  if (!size.IsNone()) box->SetSize(size.Get());
}

}  // namespace game
