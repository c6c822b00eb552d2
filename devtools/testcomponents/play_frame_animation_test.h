#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class AnimProjectile;

/// For a test scene: plays one clip on a projectile's animation at its first frame, to see it run.
class PlayFrameAnimationTest final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  engine::Ref<AnimProjectile> m_projectileToTest;
  std::string m_clipname = "warn";
};

}  // namespace game
