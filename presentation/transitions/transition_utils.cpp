#include "presentation/transitions/transition_utils.h"

#include "engine/core/scene/scene_object.h"
#include "presentation/transitions/transition_component.h"

namespace game {

TransitionGroups TransitionUtils::FindAndGroupTransitions(engine::Transform& transform) {
  TransitionGroups groups;
  int unnamed = 1;
  const engine::SceneObject& object = transform.Object();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* component = dynamic_cast<TransitionComponent*>(&object.ComponentAt(i));
    if (component == nullptr) continue;
    // The counter moves only for unnamed components: names "", "in", "" become "unset-1", "in",
    // "unset-2".
    if (component->transitionName().empty()) component->SetTransitionName("unset-" + std::to_string(unnamed++));
    groups[component->transitionName()].push_back(component->AsTransition());
  }
  return groups;
}

}  // namespace game
