#pragma once

#include "core/base/i_save_service.h"
#include "economy/saved_doodad_history_data.h"
#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// The player's progress for the current save slot, reached through the service locator as ISaveService.
/// For now it owns the in-memory history of used level objects; the slot file, its records and loading a
/// slot at start-up come with the save slots.
class SaveService final : public engine::Component, public ISaveService, public AutoInitService {
public:
  /// The start-up initialisation: loads the current slot.
  void InitService(ServiceLocator& serviceLocator) override;
  /// Loads the current slot (nothing to load yet).
  void Load();

  DoodadHistoryData& doodadHistory() override { return m_doodadHistory; }

private:
  SavedDoodadHistoryData m_doodadHistory;
};

}  // namespace game
