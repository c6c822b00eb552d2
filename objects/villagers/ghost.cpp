/*
 * Fades a ghost's art in and out with two flags and one shared timer. ShowGhost and HideGhost only
 * set the starting state; LateUpdate advances the timer, turns it into an alpha and ends the fade.
 * Starting one fade clears the other's flag, so the two never run together. The callback given to
 * ShowGhost runs when the fade-in completes.
 */
#include "objects/villagers/ghost.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_quib.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

void Ghost::Fields(engine::FieldSink& f) {
  f.Add("m_timeToAppear", m_timeToAppear);
  f.Add("m_ghostAnimationTemplate", m_ghostAnimationTemplate);
  f.Add("m_artScaleParent", m_artScaleParent);
  f.Add("m_disappearFxTemplate", m_disappearFxTemplate);
  f.Add("m_disappearSFX", m_disappearSFX);
}

void Ghost::Awake() {
  // Without art the ghost still works as a timer: the other methods test the reference, so a show
  // still ends by running its callback.
  if (m_ghostAnimationTemplate.Get() == nullptr) {
    engine::Log::Warning(RealTimeText() + " Missing Ghost animations!", &Object());
    return;
  }
  engine::SceneObject* parent = m_artScaleParent.Get();
  auto* anim = dynamic_cast<OvAnim*>(
      InstantiateAnim(m_ghostAnimationTemplate.Get(), &(parent != nullptr ? *parent : Object()).GetTransform()));
  if (anim == nullptr) return;
  anim->GetTransform().SetLocalPosition({0, 0, 0});
  anim->SetAlpha(0.0f);
  anim->Object().SetActive(false);
  ghostAnimation = engine::Ref<OvAnim>(*anim);
}

void Ghost::SetAlpha(float alpha) {
  if (OvAnim* anim = ghostAnimation.Get()) anim->SetAlpha(alpha);
}

void Ghost::ShowGhost(std::function<void()> callback) {
  if (OvAnim* anim = ghostAnimation.Get()) {
    anim->Object().SetActive(true);
    anim->SetAlpha(0.0f);
    anim->Play();
  }
  m_elapsedTime = 0.0f;
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::GhostAppear, true);
  // A show started during another one replaces its callback, and the earlier one is then not
  // called.
  m_callback = std::move(callback);
  m_showing = true;
  m_hiding = false;
}

void Ghost::HideGhost() {
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::GhostAppear, true);
  m_elapsedTime = 0.0f;
  // The fade-out starts from full alpha, even when a fade-in was only partly done.
  SetAlpha(1.0f);
  m_showing = false;
  m_hiding = true;
  ShowDisappearFx();
}

void Ghost::ShowDisappearFx() {
  if (OvAnim* fx = m_disappearFxTemplate.Get()) {
    engine::Transform& at = GetTransform();
    if (engine::SceneObject* copy = engine::Instantiate(&fx->Object(), at.Position(), at.Rotation())) {
      copy->SetActive(true);
      if (OvAnim* anim = copy->GetComponent<OvAnim>()) anim->Play();
      // No reference to the copy is kept, so its delayed removal is arranged here.
      engine::Destroy(copy, 5.0f);
    }
  }
  if (m_disappearSFX) AudioManager::PlayOneShot(m_disappearSFX);
}

void Ghost::FaceQuib() {
  IQuib* quib = IQuib::instance();
  if (quib == nullptr) return;
  engine::SceneObject* art = m_artScaleParent.Get();
  engine::Transform& t = (art != nullptr ? *art : Object()).GetTransform();
  // The art is drawn looking right at a positive x scale.
  const bool heroOnLeft = quib->quibTransform().Position().x < GetTransform().Position().x;
  engine::Vec3 scale = t.LocalScale();
  // Taking fabs first makes repeated calls harmless: a scale of -2 or 2 becomes -2 with the hero
  // on the left and 2 otherwise, and the size is kept.
  scale.x = heroOnLeft ? -std::fabs(scale.x) : std::fabs(scale.x);
  t.SetLocalScale(scale);
}

void Ghost::DispatchCallback() {
  if (m_callback) m_callback();
}

void Ghost::LateUpdate() {
  if (!m_showing && !m_hiding) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_showing) {
    if (m_elapsedTime <= m_timeToAppear) {
      // With the default of 10, an elapsed 2.5 gives alpha 0.25. The test avoids dividing zero by
      // zero when both the fade time and the elapsed time are 0.
      SetAlpha(m_timeToAppear > 0.0f ? m_elapsedTime / m_timeToAppear : 1.0f);
      return;
    }
    SetAlpha(1.0f);
    m_showing = false;
    m_hiding = false;
    // Called once: a second ShowGhost brings its own.
    std::function<void()> callback = std::move(m_callback);
    // A moved-from std::function has an unspecified value, hence the explicit reset. Flags and
    // callback are settled before the call, so a callback that starts another fade does not have
    // it overwritten here.
    m_callback = nullptr;
    if (callback) callback();
    return;
  }
  if (m_elapsedTime <= TIME_TO_DISAPPEAR) {
    SetAlpha(1.0f - m_elapsedTime / TIME_TO_DISAPPEAR);
    return;
  }
  SetAlpha(0.0f);
  if (OvAnim* anim = ghostAnimation.Get()) anim->Object().SetActive(false);
  m_showing = false;
  m_hiding = false;
}

}  // namespace game
