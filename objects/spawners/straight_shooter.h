#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "objects/spawners/shooter_doodad.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

/// A shooter that fires a pooled projectile along its spawn point's right axis, mirrored when its parent
/// is flipped. Its fire sound plays only while the main camera sees its art.
class StraightShooter final : public ShooterDoodad {
public:
  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// The firing side from the parent's x scale, the art and its idle clip, then the shooter set-up.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// The art's box overlaps the follow camera's view; without art, the shooter's own position is tested.
  bool IsOnScreen() override;
  /// Fire clip, fire sound, projectile.
  void Spawn() override;

  void InstantiateArtTemplate();
  void PlayIdleAnimation();
  void PlayFireAnimation();
  void PlayFireSfx();
  void FireProjectile();

  OvAnim* art() const { return m_art.Get(); }
  bool fireLeft() const { return m_fireLeft; }

  engine::Ref<OvAnim> m_artTemplate;
  engine::Ref<engine::SceneObject> m_artParent;
  engine::AssetRef<engine::TemplateAsset> m_projectileTemplate;   // its root carries a Projectile
  engine::Ref<engine::SceneObject> m_projectileSpawnPoint;
  float m_projectileSpeed = 3.0f;   // units per second
  std::string m_idleClipName = "idle";
  std::string m_fireClipName = "fire";
  engine::AudioClip m_fireSfx;

private:
  engine::Ref<OvAnim> m_art;
  bool m_fireLeft = false;
};

}  // namespace game
