/*
 * Gives flyer actions two shared art helpers: one mirrors the art and keeps the facing flag in
 * step, the other starts a random clip and reports how long it lasts.
 */
#include "enemies/flyers/flyer_art.h"

#include "core/characters/character_animation_controller.h"
#include "enemies/core/npc_action.h"
#include "engine/core/engine.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"
#include "presentation/anim/anim.h"

namespace game {

void ArtFlip(NpcAction& action) {
  CharacterAnimationController* art = action.animations();
  if (art == nullptr) return;
  engine::Transform& t = art->GetTransform();
  engine::Vec3 scale = t.LocalScale();
  scale.x = -scale.x;
  t.SetLocalScale(scale);
  // Read from the combined scale, since a mirrored parent flips the result: local -1 under a
  // parent at -1 shows as +1, facing right.
  action.SetFacingRight(t.LossyScale().x > 0.0f);
}

float PlayRandomClip(NpcAction& action, const engine::fsm::FsmArray<std::string>& clips) {
  if (clips.IsNone() || clips.Get().empty()) return 0.0f;
  const std::vector<std::string>& names = clips.Get();
  // The pick indexes the list directly, so three names must give 0, 1 or 2.
  const int pick = engine::Engine::Current().Service<engine::Random>().Range(0, static_cast<int>(names.size()));
  const std::string& clip = names[static_cast<std::size_t>(pick)];
  Anim* anim = action.characterAnimation();
  if (anim == nullptr || !anim->HasClip(clip)) return 0.0f;
  anim->Play(clip);
  return anim->GetLength(clip);
}

}  // namespace game
