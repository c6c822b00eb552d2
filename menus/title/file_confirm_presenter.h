#pragma once

#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/title/file_confirm_view.h"
#include "menus/title/title_model_interfaces.h"
#include "presentation/ui/ui_event_args.h"

namespace game {

/// A two-button confirmation panel that hands its answer to the title's model. The title's own flow
/// asks its questions in the slot menu's yes/no box, so nothing opens this panel yet.
class FileConfirmPresenter final : public MBGenericViewComponentPresenter<IFileConfirmModel, FileConfirmView> {
  using Base = MBGenericViewComponentPresenter<IFileConfirmModel, FileConfirmView>;

public:
  void Go() override;
  void Update() override;
  void Cancel();
  bool active() const { return m_active; }

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void HandleConfirmClicked(EventSender, const EventArgs&);
  void HandleCancelClicked(EventSender, const EventArgs&);

  bool m_active = false;
};

}  // namespace game
