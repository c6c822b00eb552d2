#pragma once

#include "presentation/ui/panel_view_base.h"

namespace game {

/// A panel view for toolkit panels; it adds nothing to its base.
class OvWidgetPanelView final : public PanelViewBase {};

}  // namespace game
