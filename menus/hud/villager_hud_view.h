#pragma once

#include <vector>

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvSprite;
class OvUITxt;

/// The villager text counter's view: the "n/total" label and the pictures that fade with it.
class VillagerHudView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<OvUITxt> m_villagerHudLabel;
  std::vector<engine::Ref<OvSprite>> m_spritesToFade;
};

}  // namespace game
