#pragma once

#include "framework/mvp/template_generic_object_placement.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_renderer.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

/// Places a button template as a child and holds its facade.
class OvUIBtnPlacement final : public TemplateGenericObjectPlacement<OvUIBtn> {};
/// Places a text template as a child and holds its facade.
class OvUITxtPlacement final : public TemplateGenericObjectPlacement<OvUITxt> {};
/// Places a renderer-switch template as a child and holds it.
class OvUIRendererPlacement final : public TemplateGenericObjectPlacement<OvUIRenderer> {};

}  // namespace game
