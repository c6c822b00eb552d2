#pragma once

namespace game {

/// The inventory service as lower subsystems reach it through the service locator (under this type). The
/// economy's InventoryService implements it; the level-object base and the hero add what they read.
class IInventoryService {
public:
  virtual ~IInventoryService() = default;
};

}  // namespace game
