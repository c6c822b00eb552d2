#pragma once

#include "menus/yesno/yes_no_view.h"
#include "presentation/ui/panel_presenter.h"
#include "presentation/ui/ui_event_args.h"
#include "world/contracts/i_yes_no_model.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The yes-or-no question, opened by the menu manager under "YesNoMenu" with an IYesNoModel: it shows the
/// model's header and message and opens with No highlighted, so a hasty Ok never agrees to anything. Each
/// click hands its answer to the model; the panel stays until the asking script leaves its state and
/// closes it, so an answer may come more than once. The manager pauses the world, not the hero.
class YesNoPresenter final : public PanelPresenter<IYesNoModel, YesNoView> {
  using Base = PanelPresenter<IYesNoModel, YesNoView>;

public:
  void Fields(engine::FieldSink& f) { Base::Fields(f); }
  void Go() override;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void HandleYes(EventSender, const EventArgs&);
  void HandleNo(EventSender, const EventArgs&);
};

}  // namespace game
