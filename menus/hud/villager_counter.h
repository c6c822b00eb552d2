#pragma once

#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class FieldSink;
namespace ui {
class Grid;
}
}  // namespace engine

namespace game {

class LevelStatistics;

/// The HUD's row of villager icons, one per villager of a level, lit as each is rescued. The icons are
/// made once and kept from level to level; only their rescued flags change, and in a town they are there
/// but hidden. It follows the running level's statistics only in the gameplay scene.
class VillagerCounter final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void Bind();
  void Unbind();
  void UpdateVillagerAnimators();
  void UpdateVillagerAnimators(int count);
  void Hide(bool hide);

  bool isHidden() const { return m_isHidden; }
  bool inGameplay() const { return m_inGameplay; }
  int rescuedVillagerQuantity() const;
  /// The icons, in order; empty before Init.
  std::vector<engine::Animator*> villagers() const;

  engine::AssetRef<engine::TemplateAsset> m_villagerAnimatorTemplate;
  std::string m_animatorBoolName = "isRescued";
  engine::Ref<engine::ui::Grid> m_grid;
  int m_totalVillagers = 3;

private:
  void CreateIcons();

  bool m_isHidden = false;
  bool m_inGameplay = false;
  std::vector<engine::Ref<engine::Animator>> m_villagers;
  bool m_iconsMade = false;
  bool m_bound = false;
  engine::Ref<LevelStatistics> m_boundTo;   // the statistics listened to: unbinding never reaches another's
};

}  // namespace game
