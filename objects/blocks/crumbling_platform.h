#pragma once

#include <vector>

#include "core/doodads/character_controller_hit_doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Collider;
class FieldSink;
class Rigidbody;
}  // namespace engine

namespace game {

/// A platform that gives way a moment after the hero lands on it, takes the crumbling platforms beside
/// it along (each after its own warning), drops out of the level and grows back where it stood. Its
/// times run on the game clock, so a pause holds the whole sequence and freezes the falling body.
class CrumblingPlatform final : public CharacterControllerHitDoodad {
public:
  /// From the touch to the fall; every initialisation puts it back to this.
  static constexpr float FALL_WARNING_TIME = 0.15f;
  /// How far from its centre a platform looks for the next one of its row.
  static constexpr float NEIGHBOUR_REACH = 0.75f;
  /// Layers 8, 10 and 28: where a row's platforms lie.
  static constexpr std::uint32_t NEIGHBOUR_MASK = 0x10000500u;
  /// The scale a regrowing platform starts from, and how long it takes to reach its own.
  static constexpr float REGROW_START_SCALE = 1e-6f;
  static constexpr float REGROW_SECONDS = 0.35f;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;

  /// Starts the crumbling when the hero comes down on top of this platform.
  void HandleHit(engine::SceneObject& character) override;
  /// Starts the warning (once per crumbling).
  void Fall();
  void ResetPlatform();
  /// The first crumbling platform beside this one in `direction` (-1 left, 1 right), or none.
  CrumblingPlatform* CheckForPlatform(float direction);

  bool startedFalling() const { return m_startedFalling; }
  bool isFalling() const { return m_isFalling; }
  engine::Vec2 originalPosition() const { return m_originalPosition; }
  engine::Vec3 originalScale() const { return m_originalScale; }

  float m_respawnTime = 5.0f;
  float m_fallWarningTime = FALL_WARNING_TIME;
  engine::AudioClip m_fallSfx;

private:
  static bool Paused();
  void CheckLayer();

  bool m_startedFalling = false;
  bool m_isFalling = false;
  float m_fallGameTime = 0.0f;
  float m_respawnGameTime = 0.0f;
  engine::Vec2 m_originalPosition{};
  engine::Vec3 m_originalScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Collider> m_cachedCollider;
  engine::Ref<engine::Rigidbody> m_cachedRigidbody;
  std::vector<engine::RaycastHit> m_cachedBottomHits;   // the hero's bottom probe, reused
  std::vector<engine::RaycastHit> m_neighbourHits;      // the row rays, reused
};

}  // namespace game
