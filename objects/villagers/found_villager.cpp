/*
 * Sets up a rescued villager from its placement parameters: the id decides whether the object
 * stays, then come the art, the idle clip and the state machine that receives each use. The id has
 * to be read first, because both the rescue check and the villager data are looked up by it. An
 * object with no id, or whose villager is not rescued, is destroyed before any art is made.
 */
#include "objects/villagers/found_villager.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "objects/villagers/villager_parameters.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void FoundVillager::Fields(engine::FieldSink& f) {
  InteractiveDoodad::Fields(f);
  f.Add("m_animParent", m_animParent);
  f.Add("m_idleClipName", m_idleClipName);
}

std::optional<DoodadParameterTypes> FoundVillager::doodadParameterTypes() {
  auto types = DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(TextParameter)));
  return DoodadParameters::CombineTypes(types, std::type_index(typeid(FsmParameter)));
}

void FoundVillager::OnInit(const std::vector<DoodadParameters*>* parameters) {
  m_repeatable = true;
  InteractiveDoodad::OnInit(parameters);
  m_villagerId = VillagerIdOf(*this);
  if (m_villagerId.empty()) {
    engine::Log::Warning(RealTimeText() + " FoundVillager needs a parameter to match to LostVillagers.", &Object());
    // Destroy does not leave this function, so the return is what keeps the rest of the set-up
    // from running.
    engine::Destroy(&Object());
    return;
  }
  if (!isFound()) {
    engine::Log::Info(RealTimeText() + " Destroying villager " + m_villagerId + " since they have not yet been rescued.",
                      &Object());
    engine::Destroy(&Object());
    return;
  }
  InstantiateAnimation();
  PlayIdleAnimation();
  const FsmParameter* machine = GetParameter<FsmParameter>();
  // A missing parameter and a parameter without a machine both end as an empty reference, which
  // OnInteract tests for.
  m_fsm = machine != nullptr && machine->fsmFsm() != nullptr ? engine::Ref<engine::Fsm>(*machine->fsmFsm())
                                                             : engine::Ref<engine::Fsm>();
}

bool FoundVillager::isFound() const { return VillagerRescuedAnywhere(m_villagerId); }

void FoundVillager::InstantiateAnimation() {
  // A second call keeps the first art instead of stacking another copy on it.
  if (villagerAnim.Get() != nullptr) {
    engine::Log::Warning(RealTimeText() + " Error instantiating LostVillager animation.", &Object());
    return;
  }
  engine::SceneObject* parent = m_animParent.Get();
  if (OvAnim* anim = InstantiateVillagerAnim(villagerData(), parent != nullptr ? parent : &Object())) {
    villagerAnim = engine::Ref<OvAnim>(*anim);
    // The villager's own art answers the action button unless the template gives the object another.
    if (m_interactAnim.Get() == nullptr) m_interactAnim = villagerAnim;
  }
}

void FoundVillager::PlayIdleAnimation() {
  OvAnim* anim = villagerAnim.Get();
  // Missing art, an empty clip name and an unknown clip all end in the same warning, and the
  // villager stays in place.
  if (anim != nullptr && !m_idleClipName.empty() && anim->HasClip(m_idleClipName)) {
    anim->Play(m_idleClipName);
    return;
  }
  engine::Log::Warning(RealTimeText() + " There was an error playing LostVillager's idle animation.", &Object());
}

void FoundVillager::OnInteract() {
  // A placement without a machine only plays the base "interact" clip.
  if (engine::Fsm* machine = m_fsm.Get()) machine->SendEvent("interact");
}

}  // namespace game
