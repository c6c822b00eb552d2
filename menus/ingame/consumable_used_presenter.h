#pragma once

#include "menus/ingame/consumable_model.h"
#include "menus/ingame/consumable_used_view.h"
#include "presentation/ui/panel_presenter.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Describes a consumable under the menu manager, opened as "ConsumableUsedMenu" with a ConsumableModel.
/// Okay asks the manager to close it: a panel that only hid itself would stay the manager's open menu, and
/// the game would stay paused with nothing on screen.
class ConsumableUsedPresenter final : public PanelPresenter<ConsumableModel, ConsumableUsedView> {
  using Base = PanelPresenter<ConsumableModel, ConsumableUsedView>;

public:
  static constexpr const char* MENU_NAME = "ConsumableUsedMenu";

  void Fields(engine::FieldSink& f) { Base::Fields(f); }
  void Go() override;
  void HandleOkayButtonClicked(EventSender, const EventArgs&);

protected:
  void DoBind() override;
  void DoUnbind() override;
};

}  // namespace game
