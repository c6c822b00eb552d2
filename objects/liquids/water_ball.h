#pragma once

#include <string>

#include "core/doodads/doodad.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"

namespace engine {
class CapsuleCollider;
class Collider;
class FieldSink;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class ILava;
class OvAnim;
class RoomChangeEvent;

/// A ball of water dropped by a spawner: it falls under the world's gravity on the game clock, splashes
/// on terrain or lava, and hardens every lava joined to the one it struck. Pooled: it goes back to the
/// template pool when its splash ends and when the room changes.
class WaterBall : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  bool supportsPooling() override { return true; }
  void Awake() override;
  void OnDestroy() override;
  /// Not exploding, at rest, a kinematic trigger of radius 0.5, its art shown and playing.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Back to the template pool (destroyed when the pool did not make it).
  void Die();
  void HandleRoomChange(const RoomChangeEvent& e);
  /// Hardens `start` and every lava of the open scenes joined to it through overlapping boxes. A lava
  /// without a box collider cannot be placed and is left out of the joining, with a warning.
  static void SolidifyConnectedLava(ILava& start);

  bool isExploding() const { return m_isExploding; }
  engine::Vec3 velocity{};

  int terrainLayerMask = 1 << 10;
  engine::Ref<engine::SceneObject> art;
  engine::Ref<OvAnim> anim;
  std::string animationName = "waterBall";
  engine::Ref<OvAnim> terrainSplashAnimTemplate;
  engine::Ref<OvAnim> lavaSplashAnimTemplate;

private:
  void Splash(OvAnim* splashTemplate);
  engine::Routine Explode(OvAnim* splashTemplate);

  engine::Ref<OvAnim> m_explosionAnimationInstance;
  engine::Ref<engine::CapsuleCollider> m_collider;
  engine::Ref<engine::Rigidbody> m_body;
  bool m_isExploding = false;
  bool m_listening = false;
};

}  // namespace game
