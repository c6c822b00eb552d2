#pragma once

#include <string>
#include <string_view>

#include "core/projectiles/projectile.h"
#include "engine/core/scene/ref.h"

namespace game {

class HitBox;
class OvAnim;

/// A shot whose art is a child animation that enemy actions drive. Never turns with its velocity.
class AnimProjectile : public Projectile {
public:
  void Fields(engine::FieldSink& f);

  void DoOnUpdate() override {}

  /// Forwarded to the child animation; nothing (or 0) without one.
  void PlayAnim(std::string_view clip);
  void StopAnim();
  float GetAnimLength(std::string_view clip);

  engine::Ref<OvAnim> m_childAnim;
};

/// A shot that can itself be shot down: it carries a hit box owned by its shooter (an enemy's is on the
/// enemy hit-box layer, where the hero can hit it). Any hit disarms it, plays its die clip and destroys
/// it after that clip; it is not pooled again.
class LivingProjectile final : public AnimProjectile {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<HitBox> m_hitBox;
  std::string m_defaultClipName;
  std::string m_dieClipName;

protected:
  void OnInitialize() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnGotHit(IDoodad* attacker, float damage);

  HitBox* m_listenedBox = nullptr;  // the box whose GotHit we hear while enabled
};

}  // namespace game
