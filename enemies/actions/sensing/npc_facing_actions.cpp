/*
 * Turns enemies by one of two separate means: the facingRight flag, or the right axis of the root
 * transform. The hero and target actions compare positions, the placement and mirror actions read
 * the transform once on entry, and the movement action compares root positions between physics
 * steps. Changing one means does not update the other here, so an action has to suit the means the
 * enemy's art and movement rely on.
 */
#include "enemies/actions/sensing/npc_facing_actions.h"

#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {
namespace {

/// Reverses the enemy root's right axis when the direction from `from` to the root runs along it: the
/// root then faces `from`.
void TurnRootToward(Npc* npc, engine::Vec3 from) {
  if (npc == nullptr) return;
  engine::Transform& t = npc->GetTransform();
  // With the root at x = 10, `from` at x = 4 and right = (1, 0, 0), away is (1, 0, 0) and the dot
  // product is 1, so right becomes (-1, 0, 0). A repeat call gets -1 and changes nothing, which
  // makes calling it every frame harmless.
  const engine::Vec3 away = (t.Position() - from).Normalized();
  if (engine::Dot(away, t.Right()) > 0.0f) t.SetRight(-t.Right());
}

}  // namespace

void NpcFaceQuibAction::OnEnter() { Turn(); }
void NpcFaceQuibAction::DoUpdate() { Turn(); }

void NpcFaceQuibAction::Turn() {
  // Without a hero every hero test is false; the facing is left alone rather than flipped every frame.
  if (quib() == nullptr) return;
  if (!facingQuib()) SetFacingRight(!facingRight());
}

void NewNpcFaceQuibAction::Fields(engine::FieldSink& f) { f.Add("executeOnUpdate", executeOnUpdate); }

void NewNpcFaceQuibAction::OnEnter() {
  if (IQuib* hero = quib()) TurnRootToward(parent(), hero->quibTransform().Position());
  // Finishing here is what makes the turn happen once; DoUpdate does not test the flag itself.
  if (!executeOnUpdate) Finish();
}

void NewNpcFaceQuibAction::DoUpdate() {
  if (IQuib* hero = quib()) TurnRootToward(parent(), hero->quibTransform().Position());
}

void NpcFaceTransform::Fields(engine::FieldSink& f) {
  f.Add("lookAt", lookAt);
  f.Add("executeOnEnter", executeOnEnter);
  f.Add("executeOnUpdate", executeOnUpdate);
  f.Add("executeOnExit", executeOnExit);
}

void NpcFaceTransform::OnEnter() {
  if (executeOnEnter)
    if (engine::SceneObject* target = lookAt.Get().object.Get()) TurnRootToward(parent(), target->GetTransform().Position());
  // The update flag alone decides whether the action stays active, so with it off the action
  // finishes even if no turn was made on entry.
  if (!executeOnUpdate) Finish();
}

void NpcFaceTransform::DoUpdate() {
  if (engine::SceneObject* target = lookAt.Get().object.Get()) TurnRootToward(parent(), target->GetTransform().Position());
}

void NpcFaceTransform::OnExit() {
  if (!executeOnExit) return;
  if (engine::SceneObject* target = lookAt.Get().object.Get()) TurnRootToward(parent(), target->GetTransform().Position());
}

void NpcFacingAction::Fields(engine::FieldSink& f) { f.Add("m_faceRight", m_faceRight); }

void NpcFacingAction::OnEnter() {
  // An unset variable keeps the current facing, and an equal value skips the setter.
  if (!m_faceRight.IsNone() && facingRight() != m_faceRight.Get()) SetFacingRight(m_faceRight.Get());
  Finish();
}

void NpcPlacementFacingAction::OnEnter() {
  // An axis pointing straight up or down has x = 0 and counts as right.
  if (BaseController* c = controller()) SetFacingRight(c->right().x >= 0.0f);
  Finish();
}

void NpcInitFacing::OnEnter() {
  if (Npc* npc = parent()) SetFacingRight(npc->GetTransform().LossyScale().x > 0.0f);
  Finish();
}

void NpcUpdateFacingAction::OnEnter() {
  // Gives the first physics step a starting point; otherwise its dx would span the distance from
  // the origin or from an earlier entry.
  if (Npc* npc = parent()) m_lastPosition = npc->GetTransform().Position();
}

void NpcUpdateFacingAction::OnFixedUpdate() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  engine::Transform& t = npc->GetTransform();
  const engine::Vec3 now = t.Position();
  const float dx = now.x - m_lastPosition.x;
  const float rightX = t.Right().x;
  // Moving from x = 2.0 to 2.1 with rightX = 1 reverses the axis to -1. The next step to 2.2 has
  // dx and rightX of opposite signs, so the turn holds until the movement reverses.
  if (dx != 0.0f && ((rightX > 0.0f && dx > 0.0f) || (rightX < 0.0f && dx < 0.0f))) t.SetRight(-t.Right());
  m_lastPosition = now;
}

}  // namespace game
