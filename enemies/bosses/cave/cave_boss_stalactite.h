#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// A stalactite the cave boss brings down, taken from the pool: it slides into view, hangs, shakes for a
/// moment of warning and falls; terrain stops it and sends it back to the pool, and it hurts the hero
/// and any enemy it falls on (one that would evolve the hero just dies, so a stone cannot evolve him).
class CaveBossStalactite final : public Doodad {
public:
  /// The intro's slide: straight down, for INTRO_SECONDS of game time.
  static constexpr float INTRO_SPEED = 0.6860352f;
  static constexpr float INTRO_SECONDS = 2.0f;
  static constexpr float WARNING_MIN_SECONDS = 1.0f;
  static constexpr float WARNING_MAX_SECONDS = 2.0f;
  static constexpr int TERRAIN_LAYER = 10;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  bool supportsPooling() override { return true; }
  /// The doodad's start, its collider off and the intro from the top.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Starts the intro slide again.
  void Intro();
  /// Starts the warning, then the fall.
  void Fall();

  engine::Ref<engine::SceneObject> art;
  engine::Vec3 m_originalArtLocalPosition{};

private:
  engine::Routine IntroRoutine();
  engine::Routine WarningThenFall();
  void SetColliderEnabled(bool enabled);
};

}  // namespace game
