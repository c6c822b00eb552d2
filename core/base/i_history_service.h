#pragma once

namespace game {

/// The play-history service as lower subsystems reach it through the service locator (under this type).
/// The economy's HistoryService implements it; the level-object base adds what it reads.
class IHistoryService {
public:
  virtual ~IHistoryService() = default;
};

}  // namespace game
