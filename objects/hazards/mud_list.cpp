#include "objects/hazards/mud_list.h"

#include <algorithm>

#include "objects/hazards/mud.h"

namespace game {

bool MudList::insideMud() const {
  return m_created && std::any_of(m_mudAffectingQuib.begin(), m_mudAffectingQuib.end(),
                                  [](const engine::Ref<Mud>& m) { return m.Get() != nullptr; });
}

bool MudList::Contains(const Mud& mud) const {
  return std::any_of(m_mudAffectingQuib.begin(), m_mudAffectingQuib.end(),
                     [&](const engine::Ref<Mud>& m) { return m.Get() == &mud; });
}

void MudList::Add(Mud& mud) {
  if (m_created && !Contains(mud)) m_mudAffectingQuib.emplace_back(mud);
}

void MudList::Remove(const Mud& mud) {
  // Dead pools go with it: a pool destroyed without its destruction call must not hold him.
  std::erase_if(m_mudAffectingQuib, [&](const engine::Ref<Mud>& m) { return m.Get() == nullptr || m.Get() == &mud; });
}

}  // namespace game
