#pragma once

#include <memory>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "presentation/transitions/ov_transition_base.h"

namespace engine {
class Renderer;
}

namespace game {

class UVWipeTransition;

/// A transition component that wipes a texture across `m_wipeRenderer` (or the renderer on the same
/// object, looked up once when the wipe is built and then kept).
class OvUVWipeTransition final : public OvTimedTransition {
public:
  void Fields(engine::FieldSink& f);

  std::shared_ptr<TimedTransitionBase> timedTransitionDelegate() override;

  engine::Renderer* wipeRenderer() const { return m_wipeRenderer.Get(); }

private:
  engine::Ref<engine::Renderer> m_wipeRenderer;   // editor-set; may be none
  engine::Vec2 m_fromOffset{1.0f, 0.0f};
  engine::Vec2 m_toOffset{0.0f, 0.0f};
  std::shared_ptr<UVWipeTransition> m_transition;
};

}  // namespace game
