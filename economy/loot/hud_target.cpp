/*
 * Finds the gameplay HUD and projects its coin target into viewport space. Find keeps its result
 * in a slot shared by the whole engine, and CoinTargetViewportPoint asks it anew on each call.
 */
#include "economy/loot/hud_target.h"

#include "economy/loot/i_gameplay_hud.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

// Held as a component, since that is what the reference tracks; Find casts it back to the
// interface.
struct HudSlot {
  engine::Ref<engine::Component> hud;
};

}  // namespace

IGameplayHud* HudTarget::Find() {
  HudSlot& slot = engine::Engine::Current().Service<HudSlot>();
  if (auto* hud = dynamic_cast<IGameplayHud*>(slot.hud.Get())) return hud;
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return nullptr;
  std::vector<engine::Component*> components;
  locator->Object().GetComponentsInChildren(components, true);
  for (engine::Component* component : components) {
    if (auto* hud = dynamic_cast<IGameplayHud*>(component)) {
      // Stored only on success, so a search that fails is repeated on the next call.
      slot.hud = engine::Ref<engine::Component>(component);
      return hud;
    }
  }
  return nullptr;
}

std::optional<engine::Vec3> HudTarget::CoinTargetViewportPoint() {
  IGameplayHud* hud = Find();
  if (hud == nullptr) return std::nullopt;
  engine::SceneObject* target = hud->lootChestTarget().Get();
  engine::Camera* camera = hud->hudCamera();
  if (target == nullptr || camera == nullptr) return std::nullopt;
  return camera->WorldToViewportPoint(target->GetTransform().Position());
}

}  // namespace game
