#pragma once

#include "core/base/doodad_history_data.h"

namespace game {

/// What lower subsystems read of the save service, reached through the service locator under this type.
/// The economy's SaveService implements it. The level-object base reads doodadHistory for objects that
/// act once per run.
class ISaveService {
public:
  virtual ~ISaveService() = default;

  /// The use history of level objects; kept in memory only, owned by the service.
  virtual DoodadHistoryData& doodadHistory() = 0;
};

}  // namespace game
