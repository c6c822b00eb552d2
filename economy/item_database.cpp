#include "economy/item_database.h"

namespace game {

void ItemDatabase::InitService(ServiceLocator& /*serviceLocator*/) {}

}  // namespace game
