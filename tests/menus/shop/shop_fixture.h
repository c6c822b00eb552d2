#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/items/inventory_service.h"
#include "economy/items/inventory_service_registration.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"

namespace game::test {

/// Writes the menus' events as "GOBACK ItemShopMenu scrim", "Id BlacksmithMenuClose", "Pause 1 1".
struct ShopEventLog final : engine::Component {
  void Awake() override {
    EventBus::instance().AddListener<GuiEvent>(*this, &ShopEventLog::OnGui);
    EventBus::instance().AddListener<IdEvent>(*this, &ShopEventLog::OnId);
    EventBus::instance().AddListener<PauseEvent>(*this, &ShopEventLog::OnPause);
  }
  void OnDestroy() override {
    EventBus::instance().RemoveListener<GuiEvent>(*this, &ShopEventLog::OnGui);
    EventBus::instance().RemoveListener<IdEvent>(*this, &ShopEventLog::OnId);
    EventBus::instance().RemoveListener<PauseEvent>(*this, &ShopEventLog::OnPause);
  }
  void OnGui(const GuiEvent& e) {
    const char* commands[] = {"OPEN", "CLOSE", "GOBACK"};
    lines.push_back(std::string(commands[static_cast<int>(e.command())]) + " " + e.name() +
                    (e.showScrim() ? " scrim" : ""));
  }
  void OnId(const IdEvent& e) { lines.push_back("Id " + e.eventId()); }
  void OnPause(const PauseEvent& e) {
    lines.push_back(std::string("Pause ") + (e.paused() ? "1" : "0") + " " + (e.pauseQuib() ? "1" : "0"));
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
  std::vector<std::string> lines;
};

/// The hero as the potions reach him: the hero contract with health on the same object.
struct ShopHeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// The shipped item tables and a fresh slot with the inventory counting into it, and the menus' events
/// written down.
class ShopTest : public EconomyTest {
protected:
  ShopTest() {
    engine::SceneObject& object = engine::SceneObject::Create("InventoryService");
    m_inventory = &object.AddComponent<InventoryService>();
    m_locator->RegisterService<IInventoryService>(object.AddComponent<InventoryServiceRegistration>());
    m_inventory->InitService(*m_locator);
    m_events = &engine::SceneObject::Create("Events").AddComponent<ShopEventLog>();
  }

  void Hold(std::string_view id, int quantity) {
    if (quantity > 0) m_inventory->AddItem(id, quantity, false);
  }
  /// Sets the held count of `id` to `quantity`.
  void HoldExactly(std::string_view id, int quantity) {
    const int held = m_inventory->GetQuantity(id);
    if (held > 0) m_inventory->RemoveItem(id, held);
    Hold(id, quantity);
  }
  int Coins() const { return m_inventory->GetQuantity(ItemIds::COIN); }

  /// A level is running with a hero at `health` of `max`: the potions may be drunk.
  void StartLevelWithHero(float health, float max) {
    engine::SceneObject::Create("GameplayManager").AddComponent<PauseStateStub>();
    engine::SceneObject& hero = engine::SceneObject::Create("Quib");
    hero.AddComponent<ShopHeroStub>();
    HealthController& controller = hero.AddComponent<HealthController>();
    controller.Init(max);
    controller.SetCurrentHealth(health);
  }

  InventoryService* m_inventory = nullptr;
  ShopEventLog* m_events = nullptr;
};

}  // namespace game::test
