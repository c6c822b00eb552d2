#pragma once

#include "engine/core/scene/ref.h"
#include "presentation/ui/panel_view_base.h"

namespace engine {
class FieldSink;
}

namespace game {

class ItemDescription;
class OvUIBtn;

/// The consumable-used panel: the item's description and the button that dismisses it.
class ConsumableUsedView final : public PanelViewBase {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<ItemDescription> m_itemDescription;
  engine::Ref<OvUIBtn> m_okayButton;
};

}  // namespace game
