#pragma once

#include "core/doodads/interactive_doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

/// A thing that reacts when used and says nothing: using it plays only its "interact" clip and effect.
/// Its art is made when it is created, so the interactive set-up starts its "idle" at a random phase.
class TalkTriggerDoodad final : public InteractiveDoodad {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  engine::Ref<OvAnim> m_animTemplate;
  engine::Ref<engine::SceneObject> m_animScaleParent;
};

}  // namespace game
