#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class FieldSink;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

class QuibLevelChangeEvent;

/// A platform with spikes on one face, shown by a bone rig whose spike bone carries a trigger that hurts
/// the hero. Only the heaviest form turns it over, by coming at it from the face without spikes (or by
/// evolving while he stands on it); while its spikes are up that form cannot stand on it at all.
/// Without a FlipPlatformParameter it is scenery: it never flips and never hurts.
class FlipPlatform final : public Doodad {
public:
  /// Seconds into a flip clip before the solid body goes.
  static constexpr float COLLISION_OFF_DELAY = 0.15f;
  /// The key the spike listener is registered under on the rig.
  static constexpr const char* TRIGGER_KEY = "FlipPlatform";
  /// The hero's form that turns the platform over.
  static constexpr int FLIPPING_LEVEL = 3;

  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  /// Turns the spikes up or down. `unused` is kept for callers that pass it; it changes nothing.
  void Flip(bool spikesUp, bool unused = false);
  /// Whether the heaviest form is on the face without spikes.
  bool quibIsOnCorrectSide() const;
  void HandleLevelChange(const QuibLevelChangeEvent& e);
  /// A report of the rig's colliders: an entered hero hit box is hurt by 1.
  void OnAnimTrigger(const std::string& tag, engine::Collider& other, bool isEnter);

  bool spikesUp() const { return m_spikesUp; }
  bool quibOnPlatform() const { return m_quibOnPlatform; }
  engine::bone::BoneRig* flipPlatformAnim() const { return m_flipPlatformAnim.Get(); }

  engine::Ref<engine::bone::BoneRig> m_flipPlatformAnimTemplate;
  engine::Ref<engine::SceneObject> m_animParent;
  std::string m_flipDownClipName = "flipDown";
  std::string m_flipUpClipName = "flipUp";
  engine::Ref<engine::Collider> m_childCollider;

private:
  engine::Routine CollisionOffAndOn(float seconds);
  static bool HeroAtFlippingLevel();
  void SetChildCollider(bool on);
  void UnregisterTrigger();

  bool m_quibOnPlatform = false;
  bool m_spikesUp = false;
  bool m_configured = false;   // set by a parameter: without one it is scenery
  bool m_listening = false;
  engine::Ref<engine::bone::BoneRig> m_flipPlatformAnim;
  engine::Ref<engine::bone::BoneRig> m_registeredRig;   // the rig the spike listener was added to
};

}  // namespace game
