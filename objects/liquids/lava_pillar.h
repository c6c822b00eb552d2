#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "objects/liquids/i_solidifyable.h"

namespace engine {
class Animator;
class Collider;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;
class PauseEvent;
class SetMaterialFloat;
class WaypointManager;

/// A column of lava riding a waypoint path. Liquid, it moves and kills the hero when any of his
/// colliders enters it; hardened by a water ball it stops on its path as plain ground for `solidDuration`
/// seconds of game time, then flows and moves on. While enabled it freezes its animation, particles and
/// material pulse under a pause.
class LavaPillar : public Doodad, public ILava {
public:
  static constexpr const char* SOLID_TRIGGER = "isSolid";

  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base, the saved material value, the size, the path from a WaypointParameter, the sizing, then liquid.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// The art has its quad from the start: a room draws before its objects' first initialisation.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Solidify() override;
  void Liquify() override;
  bool isSolid() const override { return m_isSolid; }
  /// Hard: terrain layer, solid, the path paused, the animator's trigger. Liquid: lava layer, trigger,
  /// the path resumed (or started, the first time).
  void SetIsSolid(bool value);
  engine::BoxCollider* boxCollider() const override;

  void InitBasedOnSize();
  void HandlePauseEvent(const PauseEvent& e);

  engine::Ref<engine::SceneObject> art;
  engine::Ref<engine::SceneObject> crestTransform;
  int width = 4;    // units
  int height = 4;   // units
  engine::Ref<engine::Animator> animator;
  engine::Ref<OvAnim> m_particlesToPause;
  engine::Ref<SetMaterialFloat> m_materialFloatToPause;
  engine::Ref<WaypointManager> waypointSystem;
  float solidDuration = 5.0f;   // seconds of game time

private:
  engine::Routine SolidTimer();

  bool m_isSolid = false;
  float m_originalMaterialFloat = 0.0f;
  bool m_listening = false;
};

}  // namespace game
