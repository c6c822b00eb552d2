/*
 * Runs two timed attacks that turn orbiting projectiles into flying ones. One works ring by ring,
 * alternating between a wait and a frozen pause, and flings a whole ring outward together; the
 * other freezes all the orbs at once and sends them at the hero one by one. Both keep Refs across
 * frames and check each with DarkQueenOrbStillThere just before its flight, since an orb may have
 * been destroyed or handed back meanwhile. Their OnEnter resets the timers and counters that an
 * earlier run left behind.
 */
#include "enemies/bosses/queen/dark_queen_shatter_actions.h"

#include "core/base/visual/scale_animators.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/orbiting_projectile.h"
#include "enemies/bosses/queen/dark_queen_actions.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/tweener_kinds.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"

namespace game {
namespace {

void PlayFireSfx(const engine::fsm::FsmObject& clip) {
  if (clip.IsNone()) return;
  if (const engine::AudioClip sound = ClipOf(clip.Get())) AudioManager::PlayOneShot(sound);
}

// `orb`'s body flies along `direction` (made unit; zero stays zero) at the length of its launch velocity.
void Fling(OrbitingProjectile& orb, engine::Vec2 direction) {
  // The direction gives only the heading: (3, 4) has length 5 and becomes (0.6, 0.8), which at a
  // launch speed of 10 makes (6, 8). The test for zero length avoids a division that would put NaN
  // into the body's velocity.
  const float length = direction.Length();
  const engine::Vec2 unit = length > 0.0f ? direction * (1.0f / length) : engine::Vec2{};
  const engine::Vec2 v = unit * orb.GetVelocity().Length();
  if (auto* body = orb.Object().GetComponent<engine::Rigidbody>()) body->SetVelocity({v.x, v.y, 0});
}

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

}  // namespace

// --- DarkQueenOrbitingRingShatterAction ---

void DarkQueenOrbitingRingShatterAction::Fields(engine::FieldSink& f) {
  f.Add("interval", interval);
  f.Add("ringStopDelay", ringStopDelay);
  f.Add("numRings", numRings);
  f.Add("m_fireSfx", m_fireSfx);
}

void DarkQueenOrbitingRingShatterAction::OnEnter() {
  // Counts down from the outermost ring to 1; reaching 0 means that all rings are done.
  currentRing = numRings.Get();
  ringStopTime = 0.0f;
  intervalTime = 0.0f;
  ringStopped = false;
  orbs.clear();
}

void DarkQueenOrbitingRingShatterAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  intervalTime += dt;
  // intervalTime is cleared only when a ring is released, so this test stays true throughout the
  // frozen pause and the branch below can run its own timer.
  if (intervalTime >= interval.Get()) {
    if (!ringStopped) {
      orbs.clear();
      const std::string tag = DarkQueenRingTag(currentRing);
      // Gathered when the wait is over rather than on entry, so orbs gained or lost in the
      // meantime are accounted for.
      for (const engine::Ref<OrbitingProjectile>& ref : DarkQueenOrbs(parent())) {
        OrbitingProjectile* orb = ref.Get();
        if (orb == nullptr || orb->orbTag != tag) continue;
        orbs.push_back(ref);
        // An orb that has already stopped is still in the list and flies with its ring.
        if (orb->IsOrbiting()) orb->StopOrbiting();
      }
      if (orbs.empty()) {
        Finish();
        return;
      }
      ringStopped = true;
    } else {
      // With the default times the first ring stops at 1 s and flies at 1.5 s, and the next stops
      // at 2.5 s and flies at 3 s, give or take a frame.
      ringStopTime += dt;
      if (ringStopTime >= ringStopDelay.Get()) {
        ringStopTime = 0.0f;
        intervalTime = 0.0f;
        --currentRing;
        PlayFireSfx(m_fireSfx);
        const engine::Vec2 queen = rootPosition();
        // orbs still holds the ring that was stopped earlier, although currentRing already names
        // the next one.
        for (const engine::Ref<OrbitingProjectile>& ref : orbs)
          if (OrbitingProjectile* orb = DarkQueenOrbStillThere(ref, parent())) Fling(*orb, Flat(orb->GetTransform().Position()) - queen);
        ringStopped = false;
      }
    }
  }
  if (currentRing == 0) Finish();
}

// --- OrbitingProjectileShatterAction ---

void OrbitingProjectileShatterAction::Fields(engine::FieldSink& f) {
  f.Add("m_fireInterval", m_fireInterval);
  f.Add("m_fireSfx", m_fireSfx);
}

void OrbitingProjectileShatterAction::OnEnter() {
  currentTime = 0.0f;
  projectileIndex = 0;
  m_delay = _finishDelay;
  SetVelocity({0, 0});
  // A fixed snapshot for projectileIndex to step through; a fresh search would shrink with each
  // launch and shift the indices.
  m_projectiles = DarkQueenOrbs(parent());
  for (const engine::Ref<OrbitingProjectile>& ref : m_projectiles) {
    OrbitingProjectile* orb = ref.Get();
    if (orb == nullptr) continue;
    orb->StopOrbiting();
    // Launch later tweens the scale of the same object, and a running oscillation would compete
    // with it.
    if (OscillateScale* oscillate = orb->oscillateScaleComponent.Get()) oscillate->SetEnabled(false);
  }
  if (m_projectiles.empty()) Finish();
}

void OrbitingProjectileShatterAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  currentTime += dt;
  // If the queen has no orbs left, the remaining turns are dropped and the closing delay begins
  // early.
  if (!DarkQueenOrbs(parent()).empty() && projectileIndex < static_cast<int>(m_projectiles.size())) {
    // The timer restarts from 0 after each turn, so an update launches one orb at most. Three orbs
    // at the default 0.3 s go at about 0.3, 0.6 and 0.9 s, and the action ends near 2.4 s.
    if (currentTime >= m_fireInterval.Get()) {
      if (OrbitingProjectile* orb = DarkQueenOrbStillThere(m_projectiles[static_cast<std::size_t>(projectileIndex)], parent()))
        Launch(*orb);
      currentTime = 0.0f;
      ++projectileIndex;
    }
    return;
  }
  m_delay -= dt;
  if (m_delay <= 0.0f) Finish();
}

void OrbitingProjectileShatterAction::Launch(OrbitingProjectile& orb) {
  PlayFireSfx(m_fireSfx);
  const engine::Vec2 from = Flat(orb.GetTransform().Position());
  IQuib* hero = quib();
  // Without a hero the direction is zero, so the orb gets no speed but still grows and leaves the
  // queen.
  Fling(orb, hero != nullptr ? Flat(hero->quibTransform().Position()) - from : engine::Vec2{});
  engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(orb.Object(), _growSeconds,
                                                         {_grownScale, _grownScale, _grownScale});
  // Takes the orb out of the queen's hierarchy, so that it no longer follows her and DarkQueenOrbs
  // stops finding it, which DoUpdate relies on.
  if (Npc* queen = parent()) orb.GetTransform().SetParent(queen->GetTransform().Parent(), true);
}

}  // namespace game
