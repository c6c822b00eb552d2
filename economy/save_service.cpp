#include "economy/save_service.h"

namespace game {

void SaveService::InitService(ServiceLocator& /*serviceLocator*/) { Load(); }

void SaveService::Load() {}

void SaveService::Save() {}

}  // namespace game
