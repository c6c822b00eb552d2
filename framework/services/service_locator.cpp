/*
 * Keeps service registrations in a map keyed by exact interface type and answers lookups from it,
 * while the locator that woke last is published in per-engine state. Registering resolves the
 * service first, then moves a component service under this object, and writes the map entry last.
 * Unregistering detaches the service and erases the entry.
 */
#include "framework/services/service_locator.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/type_name.h"

namespace game {

namespace {
/// The process-wide "last woken locator", kept per Engine so each test starts without one.
struct LocatorState {
  engine::Ref<ServiceLocator> instance;
};
}  // namespace

engine::Ref<ServiceLocator> ServiceLocator::INSTANCE() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return {};
  return engine->Service<LocatorState>().instance;
}

void ServiceLocator::Awake() {
  Object().MarkPersistent();
  engine::Engine::Current().Service<LocatorState>().instance = engine::Ref<ServiceLocator>(this);
}

ServiceRegistration* ServiceLocator::FindRegistration(const std::type_info& type) const {
  auto it = m_serviceRegistrationsByType.find(std::type_index(type));
  // The map holds a raw pointer it does not own, so liveness is tested before the pointer is
  // handed out. A dead registration's entry stays in the map until it is replaced or unregistered.
  if (it == m_serviceRegistrationsByType.end() || !it->second.life.IsAlive()) return nullptr;
  return it->second.registration;
}

bool ServiceLocator::RegisterService(const std::type_info& type, ServiceRegistration& registration) {
  const ServiceSlot slot = registration.GetServiceSlot(*this);
  // Returning before the map is written leaves an earlier entry of the same type in place.
  if (slot.IsNull()) {
    engine::Log::Error("Exception -> ServiceRegistration returns null for registered interface '" +
                       engine::FullTypeName(type) + "'");
    return false;
  }
  if (slot.component != nullptr) {
    // Keep the service with the locator across scene loads, unless it is there already; a service object
    // that holds the locator itself cannot go below it.
    engine::Transform& service = slot.component->Object().GetTransform();
    engine::Transform& locator = Object().GetTransform();
    if (!service.IsChildOf(locator) && !locator.IsChildOf(service)) service.SetParent(&locator);
  }
  m_serviceRegistrationsByType.insert_or_assign(std::type_index(type),
                                                Entry{&registration, ListenerLife::Of(registration)});
  return true;
}

bool ServiceLocator::UnregisterService(const std::type_info& type) {
  auto it = m_serviceRegistrationsByType.find(std::type_index(type));
  if (it == m_serviceRegistrationsByType.end()) return false;
  // A dead registration must not be called, but its entry is still erased and reported as removed.
  if (it->second.life.IsAlive()) {
    const ServiceSlot slot = it->second.registration->GetServiceSlot(*this);
    if (slot.component != nullptr && engine::HandleTable::IsLive(slot.handle))
      slot.component->Object().GetTransform().SetParent(nullptr);
  }
  m_serviceRegistrationsByType.erase(it);
  return true;
}

}  // namespace game
