#include "economy/inventory_service.h"

#include "engine/core/log/log.h"
#include "framework/services/service_locator.h"

namespace game {

void InventoryService::InitService(ServiceLocator& serviceLocator) {
  m_saveService = serviceLocator.GetService<ISaveService>();
  if (!m_saveService) engine::Log::Warning("InventoryService is unable to find the SaveService.", &Object());
  m_itemDatabase = serviceLocator.GetService<ItemDatabase>();
  if (!m_itemDatabase) engine::Log::Warning("InventoryService is unable to find the ItemDatabase.", &Object());
}

}  // namespace game
