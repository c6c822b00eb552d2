#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
namespace ui {
class Label;
}
}  // namespace engine

namespace game {

class ISaveService;

/// The town's statistics board: time played, villagers rescued of all 108, coins collected, enemies
/// defeated and deaths, read from the save every frame.
class BulletinBoard final : public engine::Component {
public:
  /// Villagers of a full rescue: 36 levels of 3.
  static constexpr int ALL_VILLAGERS = 108;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  /// Whole hours and the minutes within the hour, "01:02".
  static std::string FormatTime(double seconds);

  engine::Ref<engine::ui::Label> timeSpentText;
  engine::Ref<engine::ui::Label> villagersText;
  engine::Ref<engine::ui::Label> pixelsCollectedText;
  engine::Ref<engine::ui::Label> enemiesKilledText;
  engine::Ref<engine::ui::Label> deathsText;

private:
  ISaveService* saveService = nullptr;
};

}  // namespace game
