/*
 * Lists the title view's fields for the field sink and works out where the fade-out effect
 * appears. The strings match the member names but are separate from them, so renaming a member
 * does not change its key.
 */
#include "menus/title/title_scene_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/animator.h"
#include "menus/title/file_confirm_presenter.h"
#include "menus/title/file_select_presenter.h"
#include "menus/credits/credits_presenter.h"
#include "menus/options/option_presenter.h"

namespace game {

void TitleSceneView::Fields(engine::FieldSink& f) {
  f.Add("m_startButton", m_startButton);
  f.Add("m_fadeOutEffectTemplate", m_fadeOutEffectTemplate);
  f.Add("m_fadeOutEffectPosition", m_fadeOutEffectPosition);
  f.Add("m_titleMusic", m_titleMusic);
  f.Add("m_startSfx", m_startSfx);
  f.Add("m_pressAnyKeySfx", m_pressAnyKeySfx);
  f.Add("m_menuSelectedSfx", m_menuSelectedSfx);
  f.Add("m_menuBackSfx", m_menuBackSfx);
  f.Add("m_titleMenuAnimator", m_titleMenuAnimator);
  f.Add("m_idleStartScreenTime", m_idleStartScreenTime);
  f.Add("m_fileSelectPresenter", m_fileSelectPresenter);
  f.Add("m_confirmPresenter", m_confirmPresenter);
  f.Add("m_optionPresenter", m_optionPresenter);
  f.Add("m_creditsPresenter", m_creditsPresenter);
}

// Reads the marker's position at the moment of the call, so a marker moved in the meantime counts.
// Without a marker the result is a default Vec3, and LoadGame still creates the effect there.
engine::Vec3 TitleSceneView::fadeOutEffectPosition() const {
  const engine::SceneObject* marker = m_fadeOutEffectPosition.Get();
  return marker != nullptr ? marker->GetTransform().Position() : engine::Vec3{};
}

}  // namespace game
