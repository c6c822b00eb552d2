#pragma once

namespace engine {
class Transform;
}

namespace game {

class Npc;

/// The enemy that `start` belongs to: the Npc on it, else on its parent, and so on up to the root. None
/// is warned about in development builds and answered as null.
Npc* FindCharacter(engine::Transform& start);

}  // namespace game
