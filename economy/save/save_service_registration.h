#pragma once

#include "core/base/i_save_service.h"
#include "framework/services/generic_mb_service_registration.h"

namespace game {

/// Offers the SaveService component on its object to the locator under ISaveService, the type every caller
/// asks for, with the group set in the scene.
class SaveServiceRegistration final : public GenericMBServiceRegistration<ISaveService> {};

}  // namespace game
