#pragma once

#include <memory>

#include "presentation/transitions/ui_pnl_transform.h"
#include "presentation/ui/ov_ui_pnl.h"

namespace game {

/// The panel facade over the toolkit panel on its object; its transitions are the transition components
/// on that object. Without a toolkit panel it works over its own transform.
class OvWidgetPnl final : public OvUIPnl {
public:
  UIPnl& pnl() override;

private:
  std::unique_ptr<UIPnlTransform> m_panel;   // made on first request
};

}  // namespace game
