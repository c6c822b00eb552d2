#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "objects/breakables/attackable_doodad.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// A bush the hero cuts down: his first hit rolls the zone's bush loot ("Bush" + zone + "ChestLoot")
/// where it stands, plays its "die" clip and removes it when the clip is over. Its timer runs on engine
/// time, so a pause does not hold it.
class Bush final : public AttackableDoodad {
public:
  static constexpr const char* _idleClipName = "idle";
  static constexpr const char* _dieClipName = "die";

  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnEnable() override;
  void DoUpdate() override;

  void OnAttackedByQuib() override;

  /// The table the bush rolls in the active room's zone (no zone without a universe or active room).
  static std::string LootTableId();

  OvAnim* bushAnim() const { return m_bushAnim.Get(); }
  bool isDying() const { return m_totalTime >= 0.0f; }

  engine::AssetRef<engine::TemplateAsset> m_bushAnimTemplate;   // its root carries an OvAnim
  engine::Ref<engine::SceneObject> m_animParent;
  engine::AudioClip m_attackedSfx;

private:
  engine::Ref<OvAnim> m_bushAnim;
  float m_elapsedTime = 0.0f;
  float m_totalTime = -1.0f;   // -1: not dying
};

}  // namespace game
