#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Label;
}  // namespace engine::ui

namespace game {

class CAchievementMgr;

/// The achievements page: one tile per achievement, named by its id, shown once the current slot has it.
/// The tiles stand on pages turned with Left and Right, or with each page's own Previous and Next buttons,
/// which name the page they open (SelectPage); a line under them gives the count and the score.
class AchievementsControl final : public engine::Component {
public:
  static constexpr int ACHIEVEMENT_COUNT = 20;
  static constexpr int POINTS_EACH = 25;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  /// Shows only the page at `index` (an index outside the pages shows none).
  void SelectPage(int index);

  engine::Ref<engine::ui::Label> statusText;
  std::vector<engine::Ref<engine::SceneObject>> pages;
  std::vector<engine::Ref<engine::SceneObject>> achievements;
  int currentPage = 0;
  engine::Ref<CAchievementMgr> achievementMgr;
};

}  // namespace game
