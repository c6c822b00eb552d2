/*
 * Hands the panel's labels and buttons to the field sink, each under its member name, so renaming
 * a key changes what the sink sees.
 */
#include "menus/yesno/yes_no_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void YesNoView::Fields(engine::FieldSink& f) {
  f.Add("m_headerLabel", m_headerLabel);
  f.Add("m_messageLabel", m_messageLabel);
  f.Add("m_yesButton", m_yesButton);
  f.Add("m_noButton", m_noButton);
}

}  // namespace game
