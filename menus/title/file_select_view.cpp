/*
 * Passes the slot menu's view fields to the field sink and gives access to the text of its yes/no
 * box. The label is looked up through its Ref on each call, so no raw pointer is kept between
 * calls.
 */
#include "menus/title/file_select_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/render/animator.h"
#include "engine/ui/grid.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void FileSelectView::Fields(engine::FieldSink& f) {
  f.Add("m_fileButtonTemplate", m_fileButtonTemplate);
  f.Add("deleteButton", deleteButton);
  f.Add("copyButton", copyButton);
  f.Add("selectButton", selectButton);
  f.Add("yesButton", yesButton);
  f.Add("noButton", noButton);
  f.Add("m_fileButtonGrid", m_fileButtonGrid);
  f.Add("titleAnimator", titleAnimator);
  f.Add("m_menuSelectSfx", m_menuSelectSfx);
  f.Add("m_menuBackSfx", m_menuBackSfx);
  f.Add("m_confirmWindowLabel", m_confirmWindowLabel);
}

std::string FileSelectView::confirmWindowText() {
  OvUITxt* label = m_confirmWindowLabel.Get();
  return label != nullptr ? label->text() : std::string();
}

// Without a label the text is dropped, and confirmWindowText goes on returning an empty string.
void FileSelectView::SetConfirmWindowText(const std::string& text) {
  if (OvUITxt* label = m_confirmWindowLabel.Get()) label->SetText(text);
}

}  // namespace game
