#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base/i_inventory_service.h"
#include "core/combat/health_controller.h"
#include "core/combat/i_healed_effect.h"
#include "core/contracts/i_quib.h"
#include "engine/core/engine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/delegate.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "framework/mvp/model.h"
#include "menus/hud/hud_models.h"

namespace game::test {

/// A hero with a health controller beside him, counting his healed effects.
struct FakeHero final : engine::Component, IQuib, IHealedEffect {
  engine::Transform& quibTransform() const override { return Object().GetTransform(); }
  IHealedEffect* characterVfx() const override { return const_cast<FakeHero*>(this); }
  void Healed() override { ++healed; }
  int healed = 0;

  /// A hero object with `max` hearts, `current` of them left.
  static FakeHero& Make(float max, float current) {
    engine::SceneObject& o = engine::SceneObject::Create("Quib");
    HealthController& health = o.AddComponent<HealthController>();
    health.SetMaxHealth(max);
    health.SetCurrentHealth(current);
    return o.AddComponent<FakeHero>();
  }
  HealthController& health() const { return *Object().GetComponent<HealthController>(); }
};

/// A life model whose numbers a test sets, raising its callback when told.
struct FakeLifeModel final : Model, ILifeModel {
  void AddHealthChangedListener(const HealthListener& listener) override { listener.AddTo(changed); }
  void RemoveHealthChangedListener(const ListenerKey& key) override { changed.RemoveLast(key); }
  float currentHealth() const override { return current; }
  float maxHealth() const override { return max; }
  void Set(float newCurrent, float newMax) {
    current = newCurrent;
    max = newMax;
    changed.Invoke(current, max);
  }
  float current = 0.0f;
  float max = 3.0f;
  Delegate<float, float> changed{"FakeLifeModel.HealthChangedEvent"};
};

/// Item counts a test sets; each change raises its InventoryEvent, as the inventory does.
struct CoinInventory final : engine::Component, IInventoryService {
  int GetQuantity(std::string_view id) const override {
    const auto it = items.find(std::string(id));
    return it != items.end() ? it->second : 0;
  }
  void AddItem(std::string_view id) override { AddItem(id, 1, false); }
  void AddItem(std::string_view id, int quantity, bool purchased) override {
    const int before = GetQuantity(id);
    items[std::string(id)] = before + quantity;
    EventBus::instance().Raise(InventoryEvent(std::string(id), before, before + quantity, purchased));
  }
  bool RemoveItem(std::string_view id, int quantity) override {
    AddItem(id, -quantity, false);
    return true;
  }
  std::string UseItem(std::string_view) override { return {}; }
  void Set(std::string_view id, int quantity) { AddItem(id, quantity - GetQuantity(id), false); }
  std::map<std::string, int> items;
};

/// A persistent service locator with the coin inventory registered, as the boot scene has it.
inline CoinInventory& MakeLocatorWithInventory() {
  engine::SceneObject& services = engine::SceneObject::Create("ServiceLocator");
  services.MarkPersistent();
  ServiceLocator& locator = services.AddComponent<ServiceLocator>();
  engine::SceneObject& items = engine::SceneObject::Create("Inventory", &services);
  CoinInventory& inventory = items.AddComponent<CoinInventory>();
  locator.RegisterService<IInventoryService>(items.AddComponent<GenericMBServiceRegistration<IInventoryService>>());
  return inventory;
}

/// The game's build list over scenes that hold nothing, so a test can load "gameplay" or "map" by name.
inline void UseEmptyBuildList(engine::Engine& engine) {
  engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay", "end", "map", "cinema_end"});
  engine.Scenes().SetBuilder([](engine::Scene&, const std::string&, int) { return true; });
}

}  // namespace game::test
