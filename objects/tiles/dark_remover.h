#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class INpc;

/// Makes its object a light in the dark: while enabled and near the view it holds one of the darkness
/// manager's hole slots. On an enemy it lights only while the enemy lives.
class DarkRemover final : public engine::Component {
public:
  /// How far outside the view (in view sizes) a light still opens its hole, so it does not pop in.
  static constexpr float VIEW_MARGIN = 0.35f;

  void Fields(engine::FieldSink&) {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static bool LightIsVisible(engine::Vec3 viewport);
  /// Its position in the main camera's viewport; far outside without a main camera.
  engine::Vec3 viewportPosition() const;
  bool registered() const { return m_registered; }

private:
  bool ShouldShow() const;

  engine::Ref<INpc> m_optionalNpc;
  bool m_registered = false;
};

}  // namespace game
