#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"

namespace engine {
class FieldSink;
}

namespace game {

class FixedUpdateService;
class QuibLevelChangeEvent;

/// A trigger box slightly larger than a character's controller that tells level objects when the
/// character merely stands on them or brushes past them ("HandleHit"), three times per physics step: in
/// the early phase, in its own physics-step hook and in the late phase. Moving platforms of the active
/// room hear it through their box as well. Its phase subscriptions live from its first frame to its
/// destruction, whatever its enabled flag.
class CharacterControllerHitSimulator final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Own box = the controller collider's size + 2 x (skin + detect distance) on each axis.
  void ResizeCollider();
  void PerformCheck();
  /// "HandleHit" to the collider's object, with the character's object.
  void AnnounceTo(engine::Collider& other);

  void SetCharacterControllerBoxCollider(engine::BoxCollider* collider) {
    m_characterControllerBoxCollider = engine::Ref<engine::BoxCollider>(collider);
  }
  engine::BoxCollider* boxCollider() const { return m_boxCollider.Get(); }

protected:
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override { AnnounceTo(other); }
  void OnTriggerStay(engine::Collider& other) override { AnnounceTo(other); }

private:
  void HandleQuibLevelChange(const QuibLevelChangeEvent&) { ResizeCollider(); }
  engine::SceneObject* Character() const;

  engine::Ref<engine::BoxCollider> m_characterControllerBoxCollider;
  float m_skinWidth = 0.001f;
  float m_terrainDetectDistance = 0.025f;
  engine::Ref<engine::BoxCollider> m_boxCollider;
  std::vector<engine::RaycastHit> m_cachedHits = std::vector<engine::RaycastHit>(3);
  engine::Ref<FixedUpdateService> m_service;
  bool m_subscribed = false;
};

}  // namespace game
