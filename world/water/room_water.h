#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "hero/i_room_water.h"
#include "world/water/keyed_transform.h"

namespace engine {
class BoxCollider;
class Collider;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class IdEvent;
class PixelRoom;

/// A room's body of water: a trigger box from the room's bottom up to this object's height across the
/// room's whole width, drawn as a translucent quad under a waving surface strip. It rises and falls at
/// `m_speed` to the positions named by level ids, splashes when characters cross its surface and puts
/// the first two forms of the hero into and out of his swimming states; the Bruiser wades through the
/// shallow-water zone it adds to itself. Needs a box collider and a rigid body on its object.
class RoomWater final : public engine::Component, public IRoomWater {
public:
  static constexpr const char* SHADER = "OVK/Mobile/Transparent/Vertex Color";

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  float waterLevel() const override;
  engine::BoxCollider* boxCollider() const override { return m_boxCollider.Get(); }

  /// Room width, height from the room's bottom to this object, depth 255.
  engine::Vec3 targetSize();
  /// The middle of that box, at z -1000 so the quad draws behind what is in the water.
  engine::Vec3 targetCenter();
  /// Fits the collider and the quad to the target box; nothing without a parent room.
  void ResizeCollider();
  /// The splash animation for a character on the hero's or the enemies' layer, and the sound at most
  /// once a game second whatever crossed the surface.
  void PlaySplash(engine::Collider& other);
  void HandleIdEvent(const IdEvent& e);

  engine::Vec2 targetPosition() const { return m_targetPosition; }
  engine::SceneObject* quadObject() const { return m_quadObject.Get(); }
  const std::map<std::string, engine::Vec2>& eventPositions() const { return m_eventPositionsDictionary; }

  engine::Ref<PixelRoom> m_parentRoom;
  std::vector<KeyedTransform> m_eventPositions;
  float m_speed = 2.0f;
  engine::AssetRef<engine::TemplateAsset> m_waterSurfaceTemplate;
  engine::AssetRef<engine::TemplateAsset> m_splashEffectTemplate;
  float splashSfxLastPlayed = 0.0f;

private:
  /// The hero's entry: the fall capped at 3 and "waterEnter", for a first or second form not yet
  /// swimming, not dying and not on his way up.
  void QuibEnter(engine::Collider& other);
  void QuibExit();
  bool HeroSwimsInside();
  /// Whether `other` is the hero's own controller collider.
  static bool IsQuibCollider(const engine::Collider& other);

  engine::Ref<engine::BoxCollider> m_boxCollider;
  engine::Ref<engine::SceneObject> m_quadObject;
  std::map<std::string, engine::Vec2> m_eventPositionsDictionary;
  engine::Vec2 m_targetPosition{};
  bool m_listening = false;
  // The per-step tracking and the contact calls can both see one crossing in the same physics step,
  // before the hero's machine has taken the first event: one entry and one exit per step.
  std::int64_t m_entryStep = -1;
  std::int64_t m_exitStep = -1;
};

}  // namespace game
