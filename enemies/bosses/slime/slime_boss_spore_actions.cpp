/*
 * Moves a spore by a unit direction taken once on entry from its spawn point and then turned by
 * contacts. The update sets the velocity first and tests the four sides afterwards, so a bounce
 * changes the motion from the next update on. A bounce also plays its clip and hooks the clip's
 * end, which returns the spore to an idle clip.
 */
#include "enemies/bosses/slime/slime_boss_spore_actions.h"

#include <cmath>

#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sheet.h"
#include "enemies/core/npc.h"
#include "enemies/flyers/flyer_art.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "hero/quib.h"
#include "presentation/anim/anim.h"

namespace game {

void SlimeBossSporeMovementAction::Fields(engine::FieldSink& f) {
  f.Add("m_idleClipNames", m_idleClipNames);
  f.Add("m_bounceClipName", m_bounceClipName);
}

void SlimeBossSporeMovementAction::OnEnter() {
  Npc* spore = parent();
  const engine::Transform* spawnPoint = spore != nullptr ? spore->GetTransform().Parent() : nullptr;
  const engine::Vec3 forward = spawnPoint != nullptr ? spawnPoint->Forward() : engine::Vec3{};
  // A zero axis is never normalized: without a usable spawn point the direction stays zero and the
  // spore hangs still.
  m_direction = forward.Length() > 0.0f ? forward.Normalized() : engine::Vec3{};
  const CharacterSheet* sheet = spore != nullptr ? spore->characterSheet() : nullptr;
  m_speed = sheet != nullptr ? sheet->speed : 0.0f;
  SetArtScaleSign(m_direction.x > 0.0f);
  PlayRandomClip(*this, m_idleClipNames);
}

void SlimeBossSporeMovementAction::DoUpdate() {
  SetVelocity(engine::Vec2{m_direction.x, m_direction.y} * m_speed);
  bool bounced = false;
  if (HitAbove()) {
    // The sign is forced, not flipped, so a contact lasting several updates cannot turn the spore
    // back into the surface: y 0.6 becomes -0.6 and stays -0.6.
    m_direction.y = -std::fabs(m_direction.y);
    bounced = true;
  }
  if (HitBelow()) {
    m_direction.y = std::fabs(m_direction.y);
    bounced = true;
  }
  if (HitRight()) {
    m_direction.x = -std::fabs(m_direction.x);
    SetArtScaleSign(true);
    bounced = true;
  }
  if (HitLeft()) {
    m_direction.x = std::fabs(m_direction.x);
    SetArtScaleSign(false);
    bounced = true;
  }
  if (!bounced) return;
  Anim* anim = characterAnimation();
  if (anim != nullptr && !m_listening) {
    anim->AddClipCompleted(AnimCallback::Of(*this, &SlimeBossSporeMovementAction::OnClipCompleted));
    m_listening = true;
  }
  if (!m_bounceClipName.IsNone() && !m_bounceClipName.Get().empty()) PlayAnimation(m_bounceClipName);
}

void SlimeBossSporeMovementAction::OnClipCompleted() {
  // The handler goes before the idle clip starts, so the end of that idle clip does not call it
  // again.
  StopListening();
  PlayRandomClip(*this, m_idleClipNames);
}

void SlimeBossSporeMovementAction::OnCollidedWithQuib(HitBox&) {
  auto* hero = dynamic_cast<Quib*>(quib());
  if (hero == nullptr || hero->isQuibInvulnerable()) return;
  hero->ReverseControls(_reversedControlsTime);
}

void SlimeBossSporeMovementAction::SetArtScaleSign(bool negative) {
  CharacterAnimationController* art = animations();
  if (art == nullptr) return;
  engine::Transform& t = art->GetTransform();
  engine::Vec3 scale = t.LocalScale();
  // Only the sign changes and the size is kept: a scale of -2 asked to be negative stays -2.
  scale.x = negative ? -std::fabs(scale.x) : std::fabs(scale.x);
  t.SetLocalScale(scale);
  // The controller redraws its facing from the flag every frame; the flag follows what was drawn.
  SetFacingRight(t.LossyScale().x > 0.0f);
}

void SlimeBossSporeMovementAction::StopListening() {
  if (!m_listening) return;
  m_listening = false;
  if (Anim* anim = characterAnimation())
    anim->RemoveClipCompleted(AnimCallback::Of(*this, &SlimeBossSporeMovementAction::OnClipCompleted));
}

void SlimeBossSporeMovementAction::OnExit() { StopListening(); }

void SlimeBossSporeMovementAction::OnMachineStopped() { StopListening(); }

}  // namespace game
