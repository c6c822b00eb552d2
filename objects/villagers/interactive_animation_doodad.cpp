/*
 * Builds a usable object from its placement parameters, one giving the animation template and its
 * parent, the other the state machine. OnInit fetches the machine and then makes the art, and each
 * later use is passed to the machine. Either parameter may be absent, which leaves the matching
 * reference empty.
 */
#include "objects/villagers/interactive_animation_doodad.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "presentation/anim/ov_anim.h"

namespace game {
namespace {

// Handles the object first, then each child's subtree in the same way, to any depth.
void SetLayerRecursively(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  engine::Transform& t = object.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) SetLayerRecursively(t.Child(i).Object(), layer);
}

}  // namespace

std::optional<DoodadParameterTypes> InteractiveAnimationDoodad::doodadParameterTypes() {
  auto types =
      DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(AnimTemplateParameter)));
  return DoodadParameters::CombineTypes(types, std::type_index(typeid(FsmParameter)));
}

// Running this again replaces the machine but keeps the art already made, since
// InstantiateAnimation refuses to make a second one.
void InteractiveAnimationDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  InteractiveDoodad::OnInit(parameters);
  m_repeatable = true;
  const FsmParameter* machine = GetParameter<FsmParameter>();
  m_fsm = machine != nullptr && machine->fsmFsm() != nullptr ? engine::Ref<engine::Fsm>(*machine->fsmFsm())
                                                             : engine::Ref<engine::Fsm>();
  InstantiateAnimation();
}

void InteractiveAnimationDoodad::InstantiateAnimation() {
  if (villagerAnim.Get() != nullptr) {
    engine::Log::Warning(RealTimeText() + " Error instantiating LostVillager animation.", &Object());
    return;
  }
  const AnimTemplateParameter* parameter = GetParameter<AnimTemplateParameter>();
  if (parameter == nullptr || parameter->animTemplate() == nullptr) return;
  // The parameter may name where the art hangs; otherwise it goes under this object.
  engine::SceneObject* parent = parameter->animParent() != nullptr ? parameter->animParent() : &Object();
  OvAnim* anim = dynamic_cast<OvAnim*>(InstantiateAnim(parameter->animTemplate(), &parent->GetTransform()));
  if (anim == nullptr) return;
  anim->Object().SetActive(true);
  // The art belongs with what holds the object, not on the level-object layer the doodad itself is on.
  const engine::SceneObject* owner = Object().Parent();
  // An object without a parent falls back to its own layer. The whole copy is changed, so the
  // parts below the animation's root end up on the same layer as the root.
  SetLayerRecursively(anim->Object(), (owner != nullptr ? *owner : Object()).Layer());
  villagerAnim = engine::Ref<OvAnim>(*anim);
  // The art answers the action button unless the template gives the object another animation.
  if (m_interactAnim.Get() == nullptr) m_interactAnim = villagerAnim;
}

void InteractiveAnimationDoodad::OnInteract() {
  // A placement without a machine only plays the base "interact" clip.
  if (engine::Fsm* machine = m_fsm.Get()) machine->SendEvent("interact");
}

}  // namespace game
