#pragma once

#include <string>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
class Renderer;
}  // namespace engine

namespace game {

/// Scrolls one texture of one of its renderer's materials at uvAnimationRate a second, on real time
/// (m_ignoreTimeScale, so it keeps going during a pause) or on frame time. It writes the renderer's own
/// copy of that material, made once, so a shared material's other users do not scroll with it.
class AnimatedUVs final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void LateUpdate() override;

  void Pause() { m_isPaused = true; }
  void UnPause() { m_isPaused = false; }
  bool IsPaused() const { return m_isPaused; }
  void SetIsPaused(bool paused) { m_isPaused = paused; }
  engine::Vec2 uvOffset() const { return m_uvOffset; }

  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1.0f, 0.0f};
  std::string textureName1 = "_MainTex";
  bool m_ignoreTimeScale = true;

  /// The step counted for the first real-time update, when there is no last update to measure from.
  static constexpr float FIRST_REAL_STEP = 0.033333335f;

private:
  engine::Vec2 m_uvOffset{};
  bool m_isPaused = false;
  float m_lastRealTime = -1.0f;
  engine::Ref<engine::Renderer> m_renderer;
  engine::MaterialRef m_material;   // the renderer's own copy of slot materialIndex
};

}  // namespace game
