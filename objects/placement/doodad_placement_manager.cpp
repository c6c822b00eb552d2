/*
 * Passes a room's Init and Exit on to its listed placements, each of which decides for itself
 * whether the call concerns it.
 */
#include "objects/placement/doodad_placement_manager.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "objects/placement/doodad_placement.h"

namespace game {

void DoodadPlacementManager::Fields(engine::FieldSink& f) { f.Add("m_childPlacements", m_childPlacements); }

void DoodadPlacementManager::Init() {
  // Entries whose reference resolves to null are skipped, so a removed placement does not stop the
  // rest.
  for (const engine::Ref<DoodadPlacement>& placement : m_childPlacements)
    if (DoodadPlacement* p = placement.Get()) p->Init();
}

void DoodadPlacementManager::Exit() {
  for (const engine::Ref<DoodadPlacement>& placement : m_childPlacements)
    if (DoodadPlacement* p = placement.Get()) p->Exit();
}

// Replaces the old list entirely, so calling it again adds no duplicates.
void DoodadPlacementManager::RefreshPlacementArray() {
  m_childPlacements.clear();
  for (DoodadPlacement* p : Object().GetComponentsInChildren<DoodadPlacement>(true)) m_childPlacements.emplace_back(p);
}

}  // namespace game
