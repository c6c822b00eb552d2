/*
 * Script actions that play, queue or mirror animations. The tag and queue actions do all their
 * work on entry. The two placement actions share FindPlacementAnim and keep the animation they
 * find in m_anim; while that is empty, each update searches again, since the art may arrive later
 * than the script. When they finish depends on the clip's end time or on whether turning is to
 * repeat every frame.
 */
#include "world/story/anim_actions.h"

#include <cmath>
#include <string>

#include "core/base/game_time.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/ov_anim.h"
#include "world/story/story_hero.h"

namespace game {

namespace {

std::string Stamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

/// Turns the animation toward the hero by the sign of its local x scale; standing at its x turns nothing.
void TurnTowardHero(OvAnim& anim, const Quib& quib) {
  engine::Transform& t = anim.GetTransform();
  const float x = t.Position().x;
  const float heroX = quib.quibPosition().x;
  if (x == heroX) return;
  const bool heroToTheRight = x < heroX;
  // World scale is read so that a mirrored parent counts, and the local sign is flipped to match.
  // With the art at x 3, the hero at x 5 and a world scale of -1, the two flags differ and local x
  // is negated.
  const bool facingRight = t.LossyScale().x > 0.0f;
  if (heroToTheRight == facingRight) return;
  engine::Vec3 scale = t.LocalScale();
  scale.x = -scale.x;
  t.SetLocalScale(scale);
}

}  // namespace

OvAnim* FindPlacementAnim(engine::SceneObject& owner) {
  OvAnim* anim = owner.GetComponentInChildren<OvAnim>();
  if (anim == nullptr) anim = owner.GetComponentInParent<OvAnim>();
  if (anim != nullptr && anim->Object().Tag() == "EditorOnly") {
    engine::Destroy(&anim->Object());
    return nullptr;
  }
  return anim;
}

void AnimAction::OnEnter() {
  if (m_tagName.IsNone() || m_animName.IsNone()) {
    engine::Log::Warning(Stamp() + " AnimAction in state '" + StateName() +
                         "': a string variable is null; finishing immediately");
  } else if (m_tagName.Get().empty() || m_animName.Get().empty()) {
    engine::Log::Warning(Stamp() + " No tag name or clip name found. Finishing immediately.");
  } else if (engine::Engine* engine = engine::Engine::CurrentOrNull()) {
    for (engine::SceneObject* object : engine->Scenes().FindAllWithTag(m_tagName.Get())) {
      if (OvAnim* anim = object->GetComponent<OvAnim>()) anim->Play(m_animName.Get());
      else engine::Log::Warning(Stamp() + " Found the sceneObject, but the OvAnim component doesn't exist");
    }
  }
  Finish();
}

void QuibQueueAnimAction::OnEnter() {
  // An unset name skips the hero lookup, and with it the warning about a missing hero.
  Quib* quib = m_animName.IsNone() ? nullptr : StoryHero(*this, "QuibQueueAnimAction");
  QuibAnimationController* controller = quib != nullptr ? quib->animationController() : nullptr;
  OvAnim* anim = controller != nullptr ? controller->characterAnimation() : nullptr;
  if (anim != nullptr && anim->HasClip(m_animName.Get())) anim->Queue(m_animName.Get());
  Finish();
}

void PlacementAnimAction::OnEnter() {
  // A reference left from an earlier entry would make OnUpdate wait on it instead of looking for
  // art.
  m_anim = {};
  m_finishTime = 0.0f;
  TryToPlay();
}

void PlacementAnimAction::OnUpdate() {
  // Also true when the art is destroyed before its clip ends: the clip then starts over on
  // whatever art is found next.
  if (m_anim.Get() == nullptr) {
    TryToPlay();
    return;
  }
  if (GameTime::gameTime() >= m_finishTime) Finish();
}

void PlacementAnimAction::TryToPlay() {
  OvAnim* anim = FindPlacementAnim(Owner());
  if (anim == nullptr) return;
  m_anim = engine::Ref<OvAnim>(anim);
  const std::string clip = m_animClipToPlay.IsNone() ? std::string() : m_animClipToPlay.Get();
  anim->Play(clip);
  // Started at game time 12 with a 1.5 second clip, the action can wait until 13.5.
  m_finishTime = GameTime::gameTime() + anim->GetLength(clip);
  if (m_finishAtEnd.IsNone() || !m_finishAtEnd.Get()) Finish();
}

void PlacementAnimFaceQuibAction::OnEnter() {
  m_anim = {};
  // TryToTurn reads this variable without a check of its own, so an unset one has to end the
  // action here.
  if (m_everyFrame.IsNone()) {
    Finish();
    return;
  }
  TryToTurn();
}

void PlacementAnimFaceQuibAction::OnUpdate() { TryToTurn(); }

void PlacementAnimFaceQuibAction::TryToTurn() {
  if (m_anim.Get() == nullptr) m_anim = engine::Ref<OvAnim>(FindPlacementAnim(Owner()));
  OvAnim* anim = m_anim.Get();
  if (anim == nullptr) return;
  Quib* quib = Quib::instance();
  if (quib == nullptr) {
    // The one warning of a missing hero; the action then ends as it would after its turn.
    StoryHero(*this, "PlacementAnimFaceQuibAction");
    Finish();
    return;
  }
  TurnTowardHero(*anim, *quib);
  if (!m_everyFrame.Get()) Finish();
}

}  // namespace game
