#pragma once

#include "engine/core/scene/component.h"
#include "framework/services/auto_init_service.h"

namespace game {

/// The item tables of the game (consumables, currencies, permanent upgrades), registered with the service
/// locator under its own class in the lowest registration group, so it is initialised before every service
/// that reads items. For now it holds nothing: loading the item tables into its maps comes with the item
/// tables themselves.
class ItemDatabase final : public engine::Component, public AutoInitService {
public:
  void InitService(ServiceLocator& serviceLocator) override;
};

}  // namespace game
