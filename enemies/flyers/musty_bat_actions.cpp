#include "enemies/flyers/musty_bat_actions.h"

#include <cmath>

#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sheet.h"
#include "enemies/core/npc.h"
#include "enemies/flyers/flyer_art.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"

namespace game {
namespace {

constexpr const char* DIRECTION = "movementDirection";

}  // namespace

void MustyBatInitAction::OnEnter() {
  Npc* npc = parent();
  const int direction = npc == nullptr || npc->GetTransform().LocalScale().x >= 0.0f ? 1 : -1;
  if (engine::fsm::Variable* v = Machine().FindVariable(DIRECTION)) v->Set(direction);
  if (CharacterAnimationController* art = animations()) {
    engine::Transform& t = art->GetTransform();
    engine::Vec3 scale = t.LocalScale();
    scale.x = std::fabs(scale.x) * static_cast<float>(direction);
    t.SetLocalScale(scale);
    SetFacingRight(t.LossyScale().x > 0.0f);
  }
  Finish();
}

void MustyBatMovementAction::Fields(engine::FieldSink& f) { f.Add("m_clipNames", m_clipNames); }

void MustyBatMovementAction::OnEnter() {
  NextClip();
  m_time = 0.0f;
}

void MustyBatMovementAction::NextClip() {
  m_totalAnimationTime = PlayRandomClip(*this, m_clipNames);
  m_elapsedAnimationTime = 0.0f;
}

void MustyBatMovementAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  m_elapsedAnimationTime += dt;
  if (m_elapsedAnimationTime >= m_totalAnimationTime) NextClip();
  m_time += dt;
  engine::fsm::Variable* v = Machine().FindVariable(DIRECTION);
  const int direction = v != nullptr ? v->Get<int>() : 0;
  const CharacterSheet* sheet = parent() != nullptr ? parent()->characterSheet() : nullptr;
  const float speed = sheet != nullptr ? sheet->speed : 0.0f;
  SetVelocity({speed * static_cast<float>(direction), 0.5f * std::sin(m_time)});
  // Only a wall on the side it flies towards turns it. Its probes reach past its side and a frame may
  // pass with no physics step, so the wall it just turned from still touches it: turning at that one
  // again would send it back into the wall, and it would shake there instead of flying off.
  const bool blocked = (direction < 0 && HitLeft()) || (direction > 0 && HitRight());
  if (!blocked) return;
  if (v != nullptr) v->Set(-direction);
  ArtFlip(*this);
}

}  // namespace game
