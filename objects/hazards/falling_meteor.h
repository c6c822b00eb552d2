#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/doodads/doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/reflect/layer_mask.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"

namespace engine {
class CapsuleCollider;
class Collider;
class FieldSink;
class Renderer;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;
class PixelRoom;
class RoomChangeEvent;

/// A pooled rock that hangs for `delay` game seconds while its shadow grows on the ground below, then
/// drops at `m_speed`, damages the hit boxes of its target layers and explodes on terrain with a wider
/// blast that hits for `explosionTime`. It goes back to the pool when its explosion ends, when it falls
/// 10 units below its room, and when another room becomes active. Spawned ones (the lava boss's) come without
/// parameters; placed ones are taken from the pool by their placement.
class FallingMeteor : public Doodad {
public:
  static constexpr float SHADOW_GROW_SECONDS = 0.25f;
  static constexpr float SHADOW_START_WIDTH = 0.01f;
  static constexpr float BELOW_ROOM = 10.0f;

  void Fields(engine::FieldSink& f);
  bool supportsPooling() override { return true; }
  void Awake() override;
  void OnDestroy() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;
  void Deactivate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  float speed() const { return m_speed; }
  /// Back to the pool (a meteor made by hand is destroyed).
  void Die();
  /// A meteor of the room being left goes back to the pool. The activation of its own room does not count:
  /// a room's placements are made before its RoomChangeEvent, so a placed meteor would otherwise go back
  /// before it ever fell.
  void HandleRoomChange(const RoomChangeEvent& e);
  /// Places the shadow on the nearest terrain below the rock, `t` seconds into its wait.
  void UpdateShadow(float t);
  void EnableShadowRenderers(bool on);
  /// The fall's sound, only when the rock or its shadow is in the follow camera's view.
  void PlaySound();
  void OnHitTerrain();

  bool isExploding() const { return m_isExploding; }
  float elapsedTime() const { return m_elapsedTime; }
  float destroyBelowThisHeight() const { return m_destroyBelowThisHeight; }
  engine::CapsuleCollider* capsule() const { return m_cachedCapsuleCollider.Get(); }
  OvAnim* explosionInstance() const { return m_explosionAnimationInstance.Get(); }

  float m_speed = 8.0f;   // units per second
  engine::LayerMask terrainLayerMask = engine::LayerMask::Of(10);
  engine::LayerMask targetLayerMask = engine::LayerMask::Of(9);   // the hero's hit boxes
  engine::Ref<engine::SceneObject> art;
  engine::Ref<OvAnim> explosionAnimation;   // a template, instantiated once under the meteor
  engine::AudioClip m_meteorSfx;
  float meteorRadius = 1.0f;
  float explosionRadius = 2.0f;
  float explosionTime = 0.1f;   // game seconds the widened blast hits
  engine::Ref<engine::SceneObject> shadow;
  float shadowMaxWidth = 1.5f;
  float delay = 2.0f;   // game seconds before the fall

private:
  engine::Routine ExplosionSequence();
  engine::Routine DisableColliderAfterDelay(float seconds);

  float m_elapsedTime = 0.0f;
  bool m_isExploding = false;
  engine::Ref<engine::CapsuleCollider> m_cachedCapsuleCollider;
  std::vector<engine::Ref<engine::Renderer>> m_shadowRenderers;
  engine::Ref<OvAnim> m_explosionAnimationInstance;
  float m_destroyBelowThisHeight = -std::numeric_limits<float>::infinity();
  engine::Ref<PixelRoom> m_room;   // the room active at OnInit; none without a universe
  bool m_listening = false;
};

}  // namespace game
