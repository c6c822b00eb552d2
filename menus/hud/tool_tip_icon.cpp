/*
 * Polls a button every frame and switches a tool-tip object on or off to match. Until the
 * initialized flag is set, or while the button or the tip is missing, the tip keeps whatever state
 * it has.
 */
#include "menus/hud/tool_tip_icon.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "economy/items/loader_placement.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void ToolTipIcon::Fields(engine::FieldSink& f) {
  f.Add("m_button", m_button);
  f.Add("m_toolTipParent", m_toolTipParent);
  f.Add("m_descriptionText", m_descriptionText);
  f.Add("m_nameText", m_nameText);
  f.Add("m_iconDescription", m_iconDescription);
  f.Add("m_iconButton", m_iconButton);
  f.Add("m_initialized", m_initialized);
}

void ToolTipIcon::Update() {
  if (!m_initialized) return;
  OvUIBtn* button = m_button.Get();
  engine::SceneObject* tip = m_toolTipParent.Get();
  if (button == nullptr || tip == nullptr) return;
  const bool held = button->controlState() == UIClickableControlState::ACTIVE;
  // Compares first, so SetActive runs only on the frames where the state flips.
  if (tip->ActiveSelf() != held) tip->SetActive(held);
}

}  // namespace game
