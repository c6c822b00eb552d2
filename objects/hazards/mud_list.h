#pragma once

#include <vector>

#include "engine/core/scene/ref.h"

namespace game {

class Mud;

/// The mud pools that hold the hero now, shared by every pool of the engine (a per-engine service): the
/// slowdown is one "Mud" key whatever the number of pools he stands in, and it is cleared only when the
/// last of them lets him go. The first pool's first frame makes the list; it is never cleared, only
/// emptied.
class MudList {
public:
  bool created() const { return m_created; }
  void Create() { m_created = true; }
  /// The list exists and holds at least one live pool.
  bool insideMud() const;
  bool Contains(const Mud& mud) const;
  /// Adds `mud` when it is absent; nothing before the list is made.
  void Add(Mud& mud);
  void Remove(const Mud& mud);

private:
  bool m_created = false;
  std::vector<engine::Ref<Mud>> m_mudAffectingQuib;
};

}  // namespace game
