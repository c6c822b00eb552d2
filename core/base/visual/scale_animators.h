#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// Keeps the sign of its world scale's x: negative when m_forceNegativeScaleOnX, else non-negative, by
/// negating the local x when they differ.
class ForceScaleSign final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;
  bool m_forceNegativeScaleOnX = false;
};

/// Ping-pongs a uniform local scale between minimumScale and maximumScale on the game clock. Equal
/// scales give a constant minimumScale (the ping-pong would divide by zero).
class OscillateScale final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void Update() override;
  /// minimumScale + pingpong(timer, maximumScale - minimumScale).
  static float ScaleAt(float timer, float minimumScale, float maximumScale);

  float maximumScale = 1.0f;
  float minimumScale = 1.0f;
  bool m_resetOnEnable = false;
  float m_timer = 0.0f;
};

/// A smoothstep tween of the local scale from minScale to maxScale over `duration` game seconds. A
/// duration of 0 or less jumps to maxScale.
class TweenSceneObjectScale final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnEnable() override;
  void Update() override;
  static engine::Vec3 ScaleAt(float elapsed, float duration, engine::Vec3 minScale, engine::Vec3 maxScale);

  engine::Vec3 minScale{};
  engine::Vec3 maxScale{1, 1, 1};
  bool m_restartOnEnable = false;
  float duration = 1.0f;   // game seconds
  float lerpStart = 0.0f;  // game time the tween started
};

/// Holds a transform for particle collision set-ups; no behaviour.
class GetParticleCollisionTransform final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  engine::Ref<engine::SceneObject> collisionTransform;
};

}  // namespace game
