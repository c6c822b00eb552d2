/*
 * Finds the panel lazily, keeping it as a Component and casting back per read.
 */
#include "presentation/ui/panel_view_base.h"

#include "engine/core/scene/scene_object.h"

namespace game {

UIPnl* PanelViewBase::panel() {
  if (!m_panel) m_panel = dynamic_cast<engine::Component*>(GetComponent<UIPnl>());
  return dynamic_cast<UIPnl*>(m_panel.Get());
}

}  // namespace game
