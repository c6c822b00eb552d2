/*
 * Lets the hero use an object while standing inside its collider. DoUpdate tests the range,
 * switches prompt and animation, and tells the hero whether this object can be used. Interact
 * plays the animation and effect, then calls the OnInteract hook of the derived kind. The flag
 * canInteract links them: OnInit sets it, and a use of a non-repeatable object clears it until the
 * next OnInit.
 */
#include "core/doodads/interactive_doodad.h"

#include "core/base/i_gameplay_manager.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/button_prompt.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "presentation/anim/ov_anim.h"

namespace game {
namespace {

bool GamePaused() {
  const IGameplayManager* manager = IGameplayManager::instance().Get();
  // Without a gameplay manager the game counts as running, so interaction still works.
  return manager != nullptr && manager->pauseData().paused();
}

}  // namespace

void InteractiveDoodad::Fields(engine::FieldSink& f) {
  f.Add("m_interactAnim", m_interactAnim);
  f.Add("m_interactEffect", m_interactEffect);
  f.Add("m_buttonIconTemplate", m_buttonIconTemplate);
  f.Add("m_buttonIconParent", m_buttonIconParent);
  f.Add("m_repeatable", m_repeatable);
}

void InteractiveDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  if (m_buttonAnimator.Get() == nullptr) {
    m_buttonAnimator = engine::Ref<engine::Animator>(
        CreateButtonPrompt(m_buttonIconTemplate.Get(), m_buttonIconParent.Get(), GetTransform(), true));
  }
  canInteract = true;
  // Doodads of one kind idle out of step with each other; the engine's seeded source keeps a run repeatable.
  if (OvAnim* anim = m_interactAnim.Get())
    anim->SetNormalizedTime("idle", engine::Engine::Current().Service<engine::Random>().Range(0.0f, 1.0f));
}

void InteractiveDoodad::DoUpdate() {
  IQuib* quib = IQuib::instance();
  if (quib == nullptr) return;
  if (canInteract && HeroInside(GetComponent<engine::Collider>())) {
    InRange();
    quib->SetCanInteract(this, true);
  } else {
    Idle();
    // Withdrawn on each frame out of range or after use, so the hero does not keep an object he
    // has left.
    quib->SetCanInteract(this, false);
  }
}

void InteractiveDoodad::InRange() {
  if (OvAnim* anim = m_interactAnim.Get(); anim != nullptr && anim->HasClip("inRange")) {
    // InRange runs every frame; a plain Play here could restart the clip each time.
    anim->PlayIfNotPlaying("inRange");
  }
  if (engine::Animator* prompt = m_buttonAnimator.Get()) prompt->SetBool("interactable", true);
}

void InteractiveDoodad::Idle() {
  if (engine::Animator* prompt = m_buttonAnimator.Get()) prompt->SetBool("interactable", false);
  // A used-up object turns its prompt off but skips the idle clip, which would otherwise replace
  // the "interact" animation on the next frame.
  if (!canInteract) return;
  if (OvAnim* anim = m_interactAnim.Get(); anim != nullptr && anim->HasClip("idle")) anim->PlayIfNotPlaying("idle");
}

void InteractiveDoodad::Interact() {
  // Pause is tested here because DoUpdate goes on during a pause and may still offer the object.
  if (!canInteract || GamePaused()) return;
  OvAnim* anim = m_interactAnim.Get();
  if (anim != nullptr && anim->HasClip("interact")) {
    anim->Play("interact");
  } else {
    // A missing clip costs only the animation: the effect and OnInteract still follow.
    engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) +
                         " Unable to play interact animation clip interact on " +
                         (anim != nullptr ? anim->Name() : std::string("null")));
  }
  if (OvAnim* effect = m_interactEffect.Get()) effect->Play();
  OnInteract();
  // Runs after OnInteract, so the hook still sees canInteract as true, and a value it sets on a
  // non-repeatable object is overwritten. The hero is told at once instead of at the next
  // DoUpdate.
  if (!m_repeatable) {
    if (IQuib* quib = IQuib::instance()) quib->SetCanInteract(this, false);
    canInteract = false;
  }
}

}  // namespace game
