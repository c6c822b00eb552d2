/*
 * Answers ButtonInput's question about physics steps by reading a flag from a service found
 * through the locator. It is a plain function without captured state, as the function pointer
 * requires, so it looks up the current engine on each call.
 */
#include "input/fixed_update_probe.h"

#include "core/base/fixed_update_service.h"
#include "engine/core/engine.h"
#include "framework/services/service_locator.h"
#include "framework/services/service_ref.h"
#include "input/buttons/button_input.h"

namespace game {

namespace {

struct FixedUpdateServiceCache {
  ServiceRef<FixedUpdateService> service;   // reads null once the service is gone; fetched again then
};

}  // namespace

bool FixedUpdateServiceInFixedUpdate() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (e == nullptr) return false;
  FixedUpdateServiceCache& cache = e->Service<FixedUpdateServiceCache>();
  // A failed lookup is not remembered: while the reference is empty, each call asks the locator
  // again, so a service that appears later is still found.
  if (!cache.service) {
    ServiceLocator* locator = ServiceLocator::Get();
    if (locator == nullptr) return false;
    cache.service = locator->GetService<FixedUpdateService>();
  }
  const FixedUpdateService* service = cache.service.Get();
  return service != nullptr && service->inFixedUpdate();
}

void InstallFixedUpdateProbe() { ButtonInput::SetPhysicsStepTest(&FixedUpdateServiceInFixedUpdate); }

}  // namespace game
