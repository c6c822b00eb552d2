/*
 * Creates one prompt object for the input kind found in Awake. The switch picks a template and a
 * parent, later steps fill in a missing parent, and the copy then gets its layer, parent and
 * scale. The kind is read once, so a later change of controller does not replace the prompt.
 */
#include "input/prompts/input_source_placement.h"

#include <string>

#include "core/base/layers/quib_layers.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "input/buttons/button_input.h"
#include "input/prompts/input_kind_name.h"

namespace game {

void InputSourcePlacement::Fields(engine::FieldSink& f) {
  f.Add("m_xboxTemplate", m_xboxTemplate);
  f.Add("m_xboxParent", m_xboxParent);
  f.Add("m_playstationTemplate", m_playstationTemplate);
  f.Add("m_playstationParent", m_playstationParent);
  f.Add("m_keyboardTemplate", m_keyboardTemplate);
  f.Add("m_keyboardParent", m_keyboardParent);
  f.Add("m_wiiTemplate", m_wiiTemplate);
  f.Add("m_wiiParent", m_wiiParent);
  f.Add("m_touchTemplate", m_touchTemplate);
  f.Add("m_touchParent", m_touchParent);
}

void InputSourcePlacement::Awake() {
  const ButtonInput::InputType kind = ButtonInput::inputSource();
  // These starting values are what an unrecognised kind keeps: the keyboard template, placed under
  // this object. chosen points at a member from the start, so it is never null itself.
  const engine::AssetRef<engine::TemplateAsset>* chosen = &m_keyboardTemplate;
  engine::SceneObject* parent = nullptr;
  switch (kind) {
    case ButtonInput::InputType::Xbox: chosen = &m_xboxTemplate; parent = m_xboxParent.Get(); break;
    case ButtonInput::InputType::Playstation:
      chosen = &m_playstationTemplate;
      parent = m_playstationParent.Get();
      break;
    case ButtonInput::InputType::Keyboard: chosen = &m_keyboardTemplate; parent = m_keyboardParent.Get(); break;
    case ButtonInput::InputType::WiiU: chosen = &m_wiiTemplate; parent = m_wiiParent.Get(); break;
    case ButtonInput::InputType::Touch:
      // Touch is the one kind a build may leave without a prompt of its own.
      chosen = m_touchTemplate ? &m_touchTemplate : &m_keyboardTemplate;
      // The fallback swaps only the template; a keyboard prompt used for Touch still goes under
      // the touch parent.
      parent = m_touchParent.Get();
      break;
    default:
      engine::Log::Warning("InputSourcePlacement " + Object().Name() + " does not recognize platform " +
                               InputKindName(kind),
                           &Object());
      break;
  }
  // A parent left unset in the scene, or one that is gone, is replaced by this object.
  if (parent == nullptr) parent = &Object();
  // A kind without a template gets no prompt and no warning, and placed() stays null.
  if (!*chosen) return;
  engine::Transform& at = parent->GetTransform();
  engine::SceneObject* copy = engine::Instantiate(*chosen, at.Position(), at.Rotation());
  if (copy == nullptr) {
    engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " InputSourcePlacement " + Object().Name() +
                             ": instantiating the prompt template returned nothing",
                         &Object());
    return;
  }
  QuibLayers::SetAllChildrenToLayer(&copy->GetTransform(), parent->Layer());
  copy->GetTransform().SetParent(&at, true);
  // Comes after SetParent, so the prompt has scale one relative to its parent.
  copy->GetTransform().SetLocalScale(engine::Vec3::One());
  m_placed = copy;
}

}  // namespace game
