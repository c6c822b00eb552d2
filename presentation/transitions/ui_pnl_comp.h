#pragma once

#include <memory>

#include "presentation/transitions/ui_pnl_transform.h"
#include "presentation/ui/ov_ui_pnl.h"

namespace game {

/// A panel component whose transitions are the transition components on its own object.
class UIPnlComp final : public OvUIPnl {
public:
  UIPnl& pnl() override;

private:
  std::unique_ptr<UIPnlTransform> m_panel;   // made on first request
};

}  // namespace game
