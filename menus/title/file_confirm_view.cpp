/*
 * Registers the panel's two button references and its back sound with the field sink under their
 * member names.
 */
#include "menus/title/file_confirm_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void FileConfirmView::Fields(engine::FieldSink& f) {
  f.Add("m_confirmButton", m_confirmButton);
  f.Add("m_cancelButton", m_cancelButton);
  f.Add("m_menuBackSfx", m_menuBackSfx);
}

}  // namespace game
