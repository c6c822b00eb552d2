#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The town's gate guard: only his animation, made when he is created.
class GateGuard final : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  engine::Ref<OvAnim> m_gateGuardAnimTemplate;
  engine::Ref<engine::SceneObject> m_artScaleParent;  // own object when null
  engine::Ref<OvAnim> m_animations;
};

}  // namespace game
