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

/// The coin count's view: the number, and the pictures that fade with it (entries may be unset).
class CurrencyHudView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<OvUITxt> m_coinQuantity;
  std::vector<engine::Ref<OvSprite>> m_spritesToFade;
};

}  // namespace game
