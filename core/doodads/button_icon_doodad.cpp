/*
 * Shows a button prompt whose "interactable" flag follows whether the hero is inside this object's
 * own collider. Start initialises with no parameters and so creates the prompt; DoUpdate then
 * repeats the test and sets the flag through InRange or Idle.
 */
#include "core/doodads/button_icon_doodad.h"

#include "core/contracts/i_quib.h"
#include "core/doodads/button_prompt.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"

namespace game {

void ButtonIconDoodad::Fields(engine::FieldSink& f) {
  f.Add("m_buttonIconTemplate", m_buttonIconTemplate);
  f.Add("m_buttonIconParent", m_buttonIconParent);
}

void ButtonIconDoodad::Start() { OnInit(nullptr); }

void ButtonIconDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Initialisation can run more than once; without this guard each run would add another prompt
  // under the parent.
  if (m_buttonAnimator.Get() == nullptr) {
    m_buttonAnimator = engine::Ref<engine::Animator>(
        CreateButtonPrompt(m_buttonIconTemplate.Get(), m_buttonIconParent.Get(), GetTransform(), false));
  }
}

void ButtonIconDoodad::DoUpdate() {
  // Without a hero neither branch runs, so the prompt keeps its last state.
  if (IQuib::instance() == nullptr) return;
  if (HeroInside(GetComponent<engine::Collider>())) {
    InRange();
  } else {
    Idle();
  }
}

void ButtonIconDoodad::InRange() {
  if (engine::Animator* prompt = m_buttonAnimator.Get()) prompt->SetBool("interactable", true);
}

void ButtonIconDoodad::Idle() {
  if (engine::Animator* prompt = m_buttonAnimator.Get()) prompt->SetBool("interactable", false);
}

}  // namespace game
