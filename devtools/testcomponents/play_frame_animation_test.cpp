/*
 * Hands the clip name to the projectile once, in Start; without a projectile nothing is played and
 * no message is logged.
 */
#include "devtools/testcomponents/play_frame_animation_test.h"

#include "core/projectiles/anim_projectile.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void PlayFrameAnimationTest::Fields(engine::FieldSink& f) {
  f.Add("m_projectileToTest", m_projectileToTest);
  f.Add("m_clipname", m_clipname);
}

void PlayFrameAnimationTest::Start() {
  if (AnimProjectile* projectile = m_projectileToTest.Get()) projectile->PlayAnim(m_clipname);
}

}  // namespace game
