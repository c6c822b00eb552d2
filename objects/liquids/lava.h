#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "objects/liquids/i_solidifyable.h"

namespace engine {
class Animator;
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class Liquid;
class OvAudioSource;

/// A lava pool: a box from its position `width` right and `height` up, under a glowing surface strip.
/// Liquid, it is a trigger on the lava layer that kills the hero on entry whatever his form or
/// invulnerability; hardened by a water ball it is plain ground on the terrain layer for `solidDuration`
/// seconds of game time, its surface frozen, and then turns liquid again. It acts on nothing but the hero.
class Lava : public Doodad, public ILava {
public:
  static constexpr const char* SOLID_TRIGGER = "isSolid";

  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base, the size from a SizeParameter, the sizing, the surface strip, then liquid.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// The art has its quad from the start: a room draws before its objects' first initialisation.
  void Awake() override;
  void DoUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Solidify() override;
  void Liquify() override;
  bool isSolid() const override { return m_isSolid; }
  /// Applies the state: the hum, the animator's trigger on hardening, the surface's pause, the layer and
  /// whether the collider is a trigger.
  void SetIsSolid(bool value);
  engine::BoxCollider* boxCollider() const override;

  /// The collider, the art and the material's texture scales fitted to width x height.
  void InitBasedOnSize();
  Liquid* liquidSurface() const { return m_liquidSurfaceInstance.Get(); }

  engine::Ref<engine::SceneObject> art;
  int width = 4;    // units
  int height = 4;   // units
  engine::Ref<engine::Animator> animator;   // optional
  engine::AssetRef<engine::TemplateAsset> m_liquidSurfaceTemplate;
  bool m_debugLavaStoneTrigger = false;
  engine::Ref<OvAudioSource> audioSource;   // optional
  float solidDuration = 5.0f;   // seconds of game time

private:
  void StartTimer();
  engine::Routine SolidTimer();

  bool m_isSolid = false;
  engine::Ref<Liquid> m_liquidSurfaceInstance;
};

}  // namespace game
