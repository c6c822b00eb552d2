#include "enemies/bosses/forest/forest_boss_actions.h"

#include <vector>

#include "enemies/bosses/forest/forest_boss_npc.h"
#include "engine/core/scene/ref.h"
#include "framework/utils/ov_utils.h"

namespace game {
namespace {

// Held by Ref: a despawn or death may take an enemy away before the loop reaches the next.
template <class T>
std::vector<engine::Ref<T>> Active() {
  std::vector<engine::Ref<T>> out;
  for (T* t : OvUtils::FindObjectsOfType<T>()) out.emplace_back(t);
  return out;
}

}  // namespace

void ForestBossDespawnAllEnemiesAction::OnEnter() {
  for (const engine::Ref<ForestBossMinionNpc>& ref : Active<ForestBossMinionNpc>()) {
    ForestBossMinionNpc* minion = ref.Get();
    if (minion != nullptr && !minion->isDying()) minion->Despawn();
  }
  Finish();
}

void DespawnAllBitBeastsAction::OnEnter() {
  for (const engine::Ref<Npc>& ref : Active<Npc>()) {
    Npc* npc = ref.Get();
    if (npc == nullptr || !npc->IsEnabled() || !npc->evolvesQuib()) continue;
    if (!npc->isDying()) npc->StartDeath(false);
    npc->m_alwaysRespawn = false;
  }
  Finish();
}

}  // namespace game
