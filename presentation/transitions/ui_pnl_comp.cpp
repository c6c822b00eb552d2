/*
 * Builds the panel over this component's transform when first asked.
 */
#include "presentation/transitions/ui_pnl_comp.h"

namespace game {

UIPnl& UIPnlComp::pnl() {
  if (!m_panel) m_panel = std::make_unique<UIPnlTransform>(GetTransform());
  return *m_panel;
}

}  // namespace game
