#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "objects/spawners/kept_parameters.h"
#include "objects/spawners/shooter_doodad.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

/// A shooter that fires an enemy from its spawn point and initialises it with the shooter's own
/// placement components, so the enemy's parameters may be set on the shooter's placement.
class NpcShooter final : public ShooterDoodad {
public:
  void Fields(engine::FieldSink& f);
  /// The shooter's types, then the enemy template's own.
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Keeps the components, makes the art (silently none without template or parent), then the shooter
  /// set-up.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// Fire clip, fire sound (no camera test), enemy.
  void Spawn() override;

  void InstantiateArtTemplate();
  void PlayIdleAnimation();
  void PlayFireAnimation();
  void PlayFireSfx();
  void FireProjectile();

  OvAnim* art() const { return m_art.Get(); }

  engine::Ref<OvAnim> m_artTemplate;
  engine::Ref<engine::SceneObject> m_artParent;
  engine::AssetRef<engine::TemplateAsset> m_npcTemplate;   // its root carries the enemy
  engine::Ref<engine::SceneObject> m_projectileSpawnPoint;
  std::string m_idleClipName = "idle";
  std::string m_fireClipName = "fire";
  engine::AudioClip m_fireSfx;

private:
  engine::Ref<OvAnim> m_art;
  KeptParameters m_doodadParameters;
};

}  // namespace game
