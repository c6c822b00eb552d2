#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/options/option_view.h"
#include "menus/title/title_model_interfaces.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class FieldSink;
}

namespace game {

class CreditsPresenter;
class MBPresenter;
class OvUIButtonKeys;
class TitleScenePresenter;

/// The title's options panel, opened from the save-slot menu. Cancel closes it back to the slot menu
/// (restarted, so its summaries are read again and it ignores the first frame's input); the credits button
/// hides it while the credits play, and the credits' end shows it again with that button selected.
class OptionPresenter final : public MBGenericViewComponentPresenter<IOptionModel, OptionView> {
  using Base = MBGenericViewComponentPresenter<IOptionModel, OptionView>;

public:
  void Fields(engine::FieldSink& f);
  void Go() override;
  void Update() override;

  /// Back to the slot menu; nothing unless the options show and the credits do not. Also called by name
  /// by the panel's "Back" button.
  void ExitOptions();
  void HandleCreditsClicked();
  void ReselectCreditsButton();

  engine::Ref<OvUIButtonKeys> m_startsSelected;
  engine::Ref<MBPresenter> m_filePresenter;   // the save-slot menu, restarted on close
  engine::Ref<TitleScenePresenter> m_scenePresenter;
  engine::Ref<CreditsPresenter> m_creditsPresenter;
  engine::AudioClip m_menuSelectedSfx;
  engine::AudioClip m_menuBackSfx;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  bool CreditsShowing() const;
  void OnCreditsButton(EventSender, const EventArgs&) { HandleCreditsClicked(); }
};

}  // namespace game
