#pragma once

#include <optional>
#include <vector>

#include "enemies/jumpers/jumping_npc.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/layer_mask.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"

namespace engine {
class FieldSink;
class ParticleSystem;
}  // namespace engine

namespace game {

/// How long after take-off a hop launched upward at `launchSpeed` first reaches `rise` above its start
/// (on its way up for a positive rise). None when the hop never gets that high.
std::optional<float> FireballBreakTime(float launchSpeed, float rise);

/// A jumping enemy that lives in lava. Each time it is placed it shows a warning effect on the lava's
/// surface where its leap will break through, for half a second of game time, so the player sees it
/// coming. The warning is made once and kept for the fireball's whole life, through every pool cycle.
class FireballNpc : public JumpingNpc {
public:
  static constexpr float WARNING_SECONDS = 0.5f;

  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// Back to the pool after a tenth of a second, the warning riding along under it. The enemy's own exit
  /// is skipped: a reused fireball keeps its animation and its one hit hook.
  void DestroyNpc() override;
  void OnDestroy() override;

  engine::AssetRef<engine::TemplateAsset> fireballWarningTemplate;
  engine::LayerMask lavaLayerMask{engine::LayerMask::Of(27)};
  engine::Ref<engine::SceneObject> fireballWarningInstance;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

private:
  engine::Routine Warn();
  /// Moves the warning to where the leap will break the lava's surface; no lava below leaves it be.
  void PlaceWarning();
  void AttachWarning();

  engine::RoutineHandle m_warning;
};

}  // namespace game
