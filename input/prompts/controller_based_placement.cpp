/*
 * Places one button icon in Awake, then drives its animator by bools: OnEnable raises the one for
 * the current input kind and OnDisable lowers all four. The kind is read only in OnEnable, so a
 * change of controller shows after the next disable and enable. If the icon could not be placed,
 * both calls do nothing.
 */
#include "input/prompts/controller_based_placement.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/animator.h"
#include "input/buttons/button_input.h"

namespace game {

void ControllerBasedPlacement::Fields(engine::FieldSink& f) {
  f.Add("m_buttonIconTemplate", m_buttonIconTemplate);
  f.Add("m_xboxParameter", m_xboxParameter);
  f.Add("m_playstationParameter", m_playstationParameter);
  f.Add("m_keyboardParameter", m_keyboardParameter);
  f.Add("m_wiiParameter", m_wiiParameter);
}

void ControllerBasedPlacement::Awake() {
  engine::SceneObject* icon = m_buttonIconTemplate ? engine::Instantiate(m_buttonIconTemplate, GetTransform().Position(),
                                                                        GetTransform().Rotation())
                                                   : nullptr;
  if (icon == nullptr) {
    engine::Log::Warning("ControllerBasedPlacement " + Object().Name() + ": the button icon could not be placed",
                         &Object());
    return;
  }
  icon->GetTransform().SetParent(&GetTransform(), true);
  // Set after parenting, so the scale is one relative to this object whatever the reparenting made
  // of it.
  icon->GetTransform().SetLocalScale(engine::Vec3::One());
  m_instance = icon;
}

void ControllerBasedPlacement::SetParameter(const std::string& name, bool value) {
  engine::SceneObject* icon = m_instance.Get();
  if (icon == nullptr) return;
  if (engine::Animator* animator = icon->GetComponentInChildren<engine::Animator>(true)) animator->SetBool(name, value);
}

void ControllerBasedPlacement::OnEnable() {
  switch (ButtonInput::inputSource()) {
    case ButtonInput::InputType::Xbox: SetParameter(m_xboxParameter, true); break;
    case ButtonInput::InputType::WiiU: SetParameter(m_wiiParameter, true); break;
    case ButtonInput::InputType::Keyboard: SetParameter(m_keyboardParameter, true); break;
    // Playstation has no case of its own and lands here too.
    default: SetParameter(m_playstationParameter, true); break;   // Touch included
  }
}

void ControllerBasedPlacement::OnDisable() {
  // All four are cleared because the kind may have changed since OnEnable: enabled under Xbox and
  // disabled under Keyboard, the icon must still lose its Xbox bool.
  for (const std::string* name : {&m_xboxParameter, &m_playstationParameter, &m_keyboardParameter, &m_wiiParameter})
    SetParameter(*name, false);
}

}  // namespace game
