#pragma once

#include "core/base/fixed_update_service.h"
#include "framework/services/generic_mb_service_registration.h"

namespace game {

/// Offers the FixedUpdateService on its own object to the service locator, under its own class, with the
/// registration group set in the scene.
class FixedUpdateServiceRegistration final : public GenericMBServiceRegistration<FixedUpdateService> {};

}  // namespace game
