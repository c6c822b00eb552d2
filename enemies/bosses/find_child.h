#pragma once

#include <string_view>

namespace engine {
class Transform;
}

namespace game {

/// The first transform below `root` named exactly `name`: depth first in child order, each child's own
/// name before its subtree; `root` itself is not looked at. Null when there is none. The bosses find
/// their bones with it, so every boss agrees on which of two same-named bones is meant.
engine::Transform* FindChild(engine::Transform& root, std::string_view name);

}  // namespace game
