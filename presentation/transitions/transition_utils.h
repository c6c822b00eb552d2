#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/transitions/transition.h"

namespace engine {
class Transform;
}

namespace game {

/// Transitions by name, each list in component order.
using TransitionGroups = std::unordered_map<std::string, std::vector<TransitionPtr>>;

/// Finding the transition components of one object.
class TransitionUtils {
public:
  /// The transition components of that object (not its children), grouped by name in component order.
  /// Unnamed ones are named "unset-1", "unset-2", ... in that order, through their name setter.
  static TransitionGroups FindAndGroupTransitions(engine::Transform& transform);
};

}  // namespace game
