/*
 * Hands the credits button reference to the field sink under its member name.
 */
#include "menus/options/option_view.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

void OptionView::Fields(engine::FieldSink& f) { f.Add("m_creditsButton", m_creditsButton); }

}  // namespace game
