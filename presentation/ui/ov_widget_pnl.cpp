/*
 * Chooses once, on the first request, which back-end serves the panel, and keeps it for later
 * calls.
 */
#include "presentation/ui/ov_widget_pnl.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/panel.h"
#include "framework/utils/ov_utils.h"

namespace game {

UIPnl& OvWidgetPnl::pnl() {
  if (!m_panel) {
    if (engine::ui::Panel* panel = GetComponent<engine::ui::Panel>()) {
      m_panel = std::make_unique<WidgetPnl>(*panel);
    } else {
      // Logged once per component, since the fallback is stored; a toolkit panel added later is
      // not picked up.
      engine::Log::Warning("OvWidgetPnl on " + OvUtils::FullName(*this) +
                           " has no toolkit panel; its transitions are those of its own object");
      m_panel = std::make_unique<UIPnlTransform>(GetTransform());
    }
  }
  return *m_panel;
}

}  // namespace game
