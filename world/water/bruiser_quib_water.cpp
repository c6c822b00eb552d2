/*
 * Slows a level 3 hero while he overlaps this object's collider, and limits his fall there. Update
 * tests the overlap itself and compares it with m_isPreviouslyTriggering, so the modifiers are set
 * once on the way in and cleared once on the way out, while the fall limit is renewed on every
 * call. Disabling or destroying the component clears them too.
 */
#include "world/water/bruiser_quib_water.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/controllers/base_controller.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

namespace {

/// Overlap with some depth on both axes: boxes that only touch do not count.
bool StrictlyOverlap(const engine::Bounds& a, const engine::Bounds& b) {
  const engine::Vec3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
  return alo.x < bhi.x && ahi.x > blo.x && alo.y < bhi.y && ahi.y > blo.y;
}

}  // namespace

void BruiserQuibWater::Fields(engine::FieldSink& f) {
  f.Add("splashSfxLastPlayed", splashSfxLastPlayed);
  f.Add("m_minVerticalVelocity", m_minVerticalVelocity);
}

void BruiserQuibWater::Update() {
  Quib* hero = Quib::instance();
  if (hero == nullptr) return;
  const engine::Collider* zone = GetComponent<engine::Collider>();
  QuibMovementController* movement = hero->quibMovementController();
  const BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  const engine::Collider* heroCollider = controller != nullptr ? controller->collider() : nullptr;
  const bool overlapping = zone != nullptr && heroCollider != nullptr &&
                           StrictlyOverlap(zone->GetBounds(), heroCollider->GetBounds());
  // Changing level or starting to die in the water counts as leaving it, so the modifiers go at
  // that moment.
  if (hero->level() == 3 && !hero->isDying() && overlapping) {
    if (!m_isPreviouslyTriggering) {
      PlaySfx();
      SetModifiers();
      m_isPreviouslyTriggering = true;
    }
    // With the limit at -6, a fall of -9 becomes -6, while -2 and upward speeds are kept. The
    // movement controller is not null here, because the overlap was found through it.
    movement->baseVelocity.y = std::max(movement->baseVelocity.y, m_minVerticalVelocity);
  } else if (m_isPreviouslyTriggering) {
    RemoveModifiers();
    m_isPreviouslyTriggering = false;
  }
}

void BruiserQuibWater::OnDisable() {
  if (!m_isPreviouslyTriggering) return;
  RemoveModifiers();
  m_isPreviouslyTriggering = false;
}

void BruiserQuibWater::OnDestroy() {
  if (Quib::instance() != nullptr) RemoveModifiers();
}

void BruiserQuibWater::SetModifiers() {
  Quib* hero = Quib::instance();
  if (hero == nullptr) return;
  if (StatusEffectController* effects = hero->statusEffectController()) {
    effects->SetGravityModifier(_modifierKey, -0.4f);
    effects->SetJumpSpeedModifier(_modifierKey, -0.5f);
    effects->SetMovementSpeedModifier(_modifierKey, -0.25f);
  }
  // Set outright rather than limited: a hero rising as he enters is sent down at the limit speed.
  if (QuibMovementController* movement = hero->quibMovementController())
    movement->baseVelocity.y = m_minVerticalVelocity;
}

void BruiserQuibWater::RemoveModifiers() {
  Quib* hero = Quib::instance();
  if (hero == nullptr) return;
  if (StatusEffectController* effects = hero->statusEffectController()) {
    // Written under the same key as in SetModifiers, so a second call only writes the same zeros
    // again.
    effects->SetGravityModifier(_modifierKey, 0.0f);
    effects->SetJumpSpeedModifier(_modifierKey, 0.0f);
    effects->SetMovementSpeedModifier(_modifierKey, 0.0f);
  }
}

void BruiserQuibWater::PlaySfx() {
  const float now = GameTime::gameTime();
  // A hero who leaves and returns within the interval is slowed again, but makes no second splash
  // sound.
  if (now - splashSfxLastPlayed < splashSfxPlayInterval) return;
  splashSfxLastPlayed = now;
  if (AudioSingleton* audio = AudioSingleton::instance()) audio->PlaySound(AudioSingletonEnum::WaterSplash, true);
}

}  // namespace game
