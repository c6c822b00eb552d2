/*
 * Keeps parameter components as references, dropping null entries when storing and dead ones when
 * reading.
 */
#include "objects/spawners/kept_parameters.h"

namespace game {

// Clearing comes first, so a null list also empties what was kept before.
void KeptParameters::Keep(const std::vector<DoodadParameters*>* parameters) {
  m_parameters.clear();
  if (parameters == nullptr) return;
  for (DoodadParameters* p : *parameters)
    if (p != nullptr) m_parameters.emplace_back(p);
}

std::vector<DoodadParameters*> KeptParameters::live() const {
  std::vector<DoodadParameters*> out;
  for (const engine::Ref<DoodadParameters>& p : m_parameters)
    if (DoodadParameters* live = p.Get()) out.push_back(live);
  return out;
}

}  // namespace game
