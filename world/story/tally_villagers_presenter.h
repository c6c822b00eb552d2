#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
namespace ui {
class Grid;
}
}  // namespace engine

namespace game {

class OvUITxt;

/// The rescued villagers of the tally. Each time its object is shown it writes "Villagers Rescued: n of
/// 3" at once, then adds the villagers one at a time to its grid, one every `m_displayEverySeconds` of
/// real time (a pause does not hold them up), each with a tick, and disables itself after the last.
class TallyVillagersPresenter final : public engine::Component {
public:
  static constexpr int MAX_VILLAGERS = 3;
  static constexpr float VILLAGER_SCALE = 1.0f / 64.0f;   // the villagers' art is 64 units to the UI's 1

  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void Update() override;

  int maxVillagers() const { return MAX_VILLAGERS; }

  float m_displayEverySeconds = 1.0f;
  engine::Ref<engine::ui::Grid> m_villagerGrid;
  engine::Ref<OvUITxt> m_villagerText;

private:
  void ShowVillager(const engine::TemplateAsset& villager);

  engine::AudioClip m_villagetTickSfx;   // the field's name is what scene files use
  std::vector<engine::AssetRef<engine::TemplateAsset>> m_foundVillagerAnimTemplates;
  int m_currentIndex = 0;
  float m_nextVillagerTime = 0.0f;   // real time since start
};

}  // namespace game
