#pragma once

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// A view that has a panel; panel presenters reach the panel through it. It stands beside View rather
/// than deriving from it, so a component view (which already is one View) can add it without a second.
class HasPanelView {
public:
  virtual ~HasPanelView() = default;
  virtual UIPnl* panel() = 0;
};

/// The base of panel views: its panel is the UIPnl on its own object, found on first read and kept.
class PanelViewBase : public MBView, public HasPanelView {
public:
  UIPnl* panel() override;

protected:
  engine::Ref<engine::Component> m_panel;   // the component that is the UIPnl
};

}  // namespace game
