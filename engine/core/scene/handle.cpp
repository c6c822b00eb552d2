#include "engine/core/scene/handle.h"

namespace engine {

namespace {
// Process-wide, so a handle from an earlier Engine or an earlier occupant of a slot never matches again.
std::uint32_t g_nextGeneration = 1;
}  // namespace

HandleTable::HandleTable() { m_generations.push_back(0); }   // slot 0 is the null handle

Handle HandleTable::Allocate() {
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_generations.size());
    m_generations.push_back(0);
  }
  if (g_nextGeneration == 0) g_nextGeneration = 1;   // wrapped after four billion objects: skip "free"
  m_generations[index] = g_nextGeneration++;
  return {index, m_generations[index]};
}

void HandleTable::Release(Handle h) {
  if (!Contains(h)) return;
  m_generations[h.index] = 0;
  m_free.push_back(h.index);
}

}  // namespace engine
