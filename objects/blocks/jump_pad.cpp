/*
 * Throws the hero upwards when he touches the pad and plays the matching clips and sound. Awake
 * makes the art and then starts the idle clip, in that order because the clip needs the art. Both
 * entering and staying in the trigger lead to OnQuibTriggerEnter, which picks the crushed clip or
 * a bounce by the hero's level; the jump clip queues the idle one behind it. Missing art or clip
 * names cost a warning and the animation, not the bounce.
 */
#include "objects/blocks/jump_pad.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/log/format.h"
#include "engine/physics/collider.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {
namespace {

void Warn(const std::string& text, engine::SceneObject& object) { engine::Log::Warning(RealTimeText() + " " + text, &object); }

// Matches only the object that carries the Quib component itself, not colliders on its children.
bool IsHeroRoot(engine::Collider& other) { return other.Object().GetComponent<Quib>() != nullptr; }

}  // namespace

void JumpPad::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("m_jumpSfx", m_jumpSfx);
  f.Add("m_jumpAnimTemplate", m_jumpAnimTemplate);
  f.Add("m_jumpAnimParent", m_jumpAnimParent);
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("m_jumpClipName", m_jumpClipName);
  f.Add("m_pixelQuibJumpHeight", m_pixelQuibJumpHeight);
  f.Add("m_agileQuibJumpHeight", m_agileQuibJumpHeight);
}

void JumpPad::Awake() {
  InstantiateArt();
  PlayIdleAnimation();
}

Anim* JumpPad::jumpAnim() const { return m_jumpAnim.Get(); }

void JumpPad::InstantiateArt() {
  // Art is made once; a second call would leave another copy under the parent.
  if (m_jumpAnim.Get() != nullptr) {
    engine::Log::Info(RealTimeText() + " JumpPad was asked to instantiate art even though art was already instantiated.",
                      &Object());
    return;
  }
  if (m_jumpAnimTemplate.Get() == nullptr) {
    Warn("Jump Pad doodad is missing art!", Object());
    return;
  }
  engine::SceneObject* parent = m_jumpAnimParent.Get();
  if (parent == nullptr) {
    Warn("Jump Pad animation parent is not assigned. No place to put the Jump Pad art.", Object());
    return;
  }
  // The template may yield another kind of animation; the cast then gives null, which is reported
  // below.
  m_jumpAnim = engine::Ref<OvAnim>(dynamic_cast<OvAnim*>(OvAnim::InstantiateAnim(m_jumpAnimTemplate.Get(), &parent->GetTransform())));
  if (m_jumpAnim.Get() == nullptr) {
    engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) + " Error instantiating JumpPad art.", &Object());
    return;
  }
  // The art sits exactly on its parent and takes over the parent's world rotation.
  m_jumpAnim->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  m_jumpAnim->transform().SetRotation(parent->GetTransform().Rotation());
}

Anim* JumpPad::ArtOrWarn(const char* missingArt) {
  Anim* art = jumpAnim();
  if (art == nullptr) Warn(missingArt, Object());
  return art;
}

void JumpPad::PlayIdleAnimation() {
  if (m_idleClipName.empty()) {
    Warn("JumpPad art is missing a name for its idle animation clip", Object());
    return;
  }
  Anim* art = ArtOrWarn("JumpPad cannot play an idle animation on missing art.");
  if (art == nullptr) return;
  // The name comes from a field, so it is checked against the art before it is played.
  if (!art->HasClip(m_idleClipName)) {
    Warn("JumpPad art is missing animation clip " + m_idleClipName, Object());
    return;
  }
  art->Play(m_idleClipName);
}

// Unlike PlayIdleAnimation this lets the current clip finish first, which is what
// PlayJumpAnimation needs.
void JumpPad::QueueIdleAnimation() {
  if (m_idleClipName.empty()) {
    Warn("JumpPad art is missing a name for its idle animation clip", Object());
    return;
  }
  Anim* art = ArtOrWarn("JumpPad cannot queue an idle animation on missing art.");
  if (art == nullptr) return;
  if (!art->HasClip(m_idleClipName)) {
    Warn("JumpPad art is missing animation clip " + m_idleClipName, Object());
    return;
  }
  art->Queue(m_idleClipName);
}

// Each early return also skips the idle clip, so nothing is queued behind a jump that was not
// played.
void JumpPad::PlayJumpAnimation() {
  if (m_jumpClipName.empty()) {
    Warn("Jump Pad is missing the name of its jump animation clip.", Object());
    return;
  }
  Anim* art = ArtOrWarn("Missing JumpPad art.");
  if (art == nullptr) return;
  if (!art->HasClip(m_jumpClipName)) {
    Warn("JumpPad art is missing animation clip " + m_jumpClipName, Object());
    return;
  }
  art->Play(m_jumpClipName);
  QueueIdleAnimation();
}

// This clip is optional: art without it is passed over with no warning.
void JumpPad::PlayCrushedAnimation() {
  Anim* art = jumpAnim();
  if (art != nullptr && art->HasClip(CRUSHED_CLIP)) art->Play(CRUSHED_CLIP);
}

void JumpPad::PlaySoundEffect() {
  if (m_jumpSfx) {
    AudioManager::PlayOneShot(m_jumpSfx);
  } else {
    Warn("JumpPad is missing a sound effect.", Object());
  }
}

void JumpPad::BounceQuib() {
  PlaySoundEffect();
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  // A hero already on his way up gets no second push, although the sound has been played by then.
  if (movement == nullptr || movement->isJumpingUp) return;
  // Levels below 2 use the pixel height. The trigger path sends levels above 2 elsewhere, so from
  // there the agile height serves level 2 alone.
  movement->Bounce(quib->level() < 2 ? m_pixelQuibJumpHeight : m_agileQuibJumpHeight, true);
}

void JumpPad::OnQuibTriggerEnter(engine::Collider& /*other*/) {
  const Quib* quib = Quib::instance();
  if (quib == nullptr) return;
  if (quib->level() > 2) {
    PlayCrushedAnimation();
    return;
  }
  Anim* art = jumpAnim();
  // OnTriggerStay calls this again while the hero remains, and the running jump clip holds off
  // another bounce and sound. Without art or a clip name this check falls away, and only
  // isJumpingUp in BounceQuib limits the push.
  if (art != nullptr && !m_jumpClipName.empty() && art->IsPlaying(m_jumpClipName)) return;
  BounceQuib();
  PlayJumpAnimation();
}

// Staying counts as entering, so a hero still on the pad when the jump clip has ended is thrown
// again.
void JumpPad::OnTriggerStay(engine::Collider& other) {
  if (IsHeroRoot(other)) OnQuibTriggerEnter(other);
}

// Here the idle clip is played directly, not queued, so a pad left after the crushed clip also
// returns to idle.
void JumpPad::OnTriggerExit(engine::Collider& other) {
  if (IsHeroRoot(other)) PlayIdleAnimation();
}

}  // namespace game
