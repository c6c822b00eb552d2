#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "framework/transitions/timed_transition_base.h"

namespace engine {
class Renderer;
}

namespace game {

/// Wipes a texture across a renderer by moving its main texture offset from `fromOffset` to `toOffset`
/// on the renderer's own material copy. The renderer shows only while the wipe runs: it is enabled at
/// the start and disabled on any completion.
class UVWipeTransition final : public TimedTransitionBase {
public:
  /// From (1, 0) to (0, 0).
  explicit UVWipeTransition(engine::Renderer* renderer);
  /// The x and y of `from` and `to`.
  UVWipeTransition(engine::Renderer* renderer, engine::Vec3 from, engine::Vec3 to);

  engine::Vec2 fromOffset() const { return m_fromOffset; }
  void SetFromOffset(engine::Vec2 offset) { m_fromOffset = offset; }
  engine::Vec2 toOffset() const { return m_toOffset; }
  void SetToOffset(engine::Vec2 offset) { m_toOffset = offset; }
  engine::Renderer* wipeRenderer() const { return m_wipeRenderer.Get(); }

protected:
  void DoStartTransition(float time) override;
  void DoComplete() override;
  void SetDisplayPctComplete(float pct) override;

private:
  engine::Vec2 m_fromOffset{1.0f, 0.0f};
  engine::Vec2 m_toOffset{0.0f, 0.0f};
  engine::Ref<engine::Renderer> m_wipeRenderer;
};

}  // namespace game
