/*
 * Takes services through a load in three passes: collect registrations in a table keyed by
 * interface type, put them into the locator, then initialise them by group. Collecting is a double
 * dispatch: the loader calls a registration, which calls back with its interface type. The passes
 * must keep this order, because InitService may look up any other service. Each entry carries a
 * life token, and registrations that have died are left out of the later passes.
 */
#include "framework/services/service_loader.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/services/service_locator.h"
#include "framework/utils/exception_text.h"

namespace game {

void ServiceLoader::Fields(engine::FieldSink& f) {
  f.Add("m_serviceLocator", m_serviceLocator);
  f.Add("m_engineConfiguredServices", m_engineConfiguredServices);
}

void ServiceLoader::LoadServices(bool forceReload) {
  if (!forceReload && m_servicesLoaded) return;
  SetServiceRegistrations();
  RegisterServices();
  InitializeServices();
  // A registration that threw was logged and passed over, so the load still counts as done.
  m_servicesLoaded = true;
}

void ServiceLoader::UnloadServices() {
  if (!m_servicesLoaded) return;
  UnregisterServices();
  m_servicesLoaded = false;
}

ServiceLocator* ServiceLoader::Locator() {
  // A locator that was set wins; the shared instance is fetched only when none is held or the held
  // one is gone.
  if (ServiceLocator* set = m_serviceLocator.Get()) return set;
  m_serviceLocator = ServiceLocator::INSTANCE();
  return m_serviceLocator.Get();
}

void ServiceLoader::SetServiceLocator(ServiceLocator* locator) { m_serviceLocator = engine::Ref<ServiceLocator>(locator); }

void ServiceLoader::SetServiceRegistration(const std::type_info& type, ServiceRegistration& registration) {
  const std::type_index key(type);
  for (Entry& e : m_serviceRegistrationsByType) {
    if (e.type != key) continue;
    // The life check comes before Describe(), since the old pointer may no longer be valid.
    // Setting the same registration again, as a forced reload does, gives no warning.
    if (e.registration != &registration && e.life.IsAlive())
      engine::Log::Warning("Two service registrations for '" + engine::FullTypeName(type) + "': " +
                           e.registration->Describe() + " is replaced by " + registration.Describe(),
                           &Object());
    // Replacing in place keeps the entry's position, and with it the order among equal groups.
    e.registration = &registration;
    e.life = ListenerLife::Of(registration);
    return;
  }
  m_serviceRegistrationsByType.push_back(Entry{key, &registration, ListenerLife::Of(registration)});
}

void ServiceLoader::SetServiceRegistrations() {
  // Registrations made in code go first, so one configured in the scene for the same interface
  // replaces them.
  DoSetFactoryServiceRegistrations();
  DoSetEngineServiceRegistrations();
}

void ServiceLoader::DoSetEngineServiceRegistrations() {
  for (const engine::Ref<MBServiceRegistration>& slot : m_engineConfiguredServices)
    if (MBServiceRegistration* registration = slot.Get()) registration->SetServiceRegistration(*this);
}

// Returns a separate list, so a registration call that changes the table cannot invalidate the
// loop running over it.
std::vector<ServiceRegistration*> ServiceLoader::Registrations() const {
  std::vector<ServiceRegistration*> out;
  out.reserve(m_serviceRegistrationsByType.size());
  for (const Entry& e : m_serviceRegistrationsByType)
    if (e.life.IsAlive()) out.push_back(e.registration);
  return out;
}

void ServiceLoader::RegisterServices() {
  ServiceLocator* locator = Locator();
  if (locator == nullptr) {
    engine::Log::Error("ServiceLoader found no ServiceLocator; no service is registered", &Object());
    return;
  }
  for (ServiceRegistration* registration : Registrations()) {
    try {
      registration->RegisterService(*locator);   // a registration without a service is logged and skipped
    } catch (...) {
      engine::Log::Error("Registering the service '" + engine::FullTypeName(registration->RegistrationInterface()) +
                             "' failed: " + ExceptionText(std::current_exception()),
                         &Object());
    }
  }
}

void ServiceLoader::InitializeServices() {
  ServiceLocator* locator = Locator();
  if (locator == nullptr) return;   // RegisterServices said so
  std::vector<ServiceRegistration*> ordered = Registrations();
  // The sort must be stable to keep table order within a group: A(1), B(0), C(1), D(0) become B,
  // D, A, C.
  std::stable_sort(ordered.begin(), ordered.end(), [](const ServiceRegistration* x, const ServiceRegistration* y) {
    return x->RegistrationGroup() < y->RegistrationGroup();
  });
  for (ServiceRegistration* registration : ordered) {
    // Services initialised before a failing one keep their state; the failing one stays registered,
    // because others may already have looked it up.
    try {
      registration->InitService(*locator);
    } catch (...) {
      engine::Log::Error("InitService of '" + engine::FullTypeName(registration->RegistrationInterface()) +
                             "' failed: " + ExceptionText(std::current_exception()),
                         &Object());
    }
  }
  // Runs after InitService has been tried on all of them, including when some failed.
  DoStartServices();
}

void ServiceLoader::UnregisterServices() {
  ServiceLocator* locator = Locator();
  for (ServiceRegistration* registration : Registrations()) {
    // Leaves the loop rather than the method, so the table is still cleared without a locator.
    if (locator == nullptr) break;
    try {
      registration->UnregisterService(*locator);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what(), &Object());
    } catch (...) {
      engine::Log::Error("unknown exception while unregistering a service", &Object());
    }
  }
  // The next load then collects from an empty table, with no old entries to replace.
  m_serviceRegistrationsByType.clear();
}

}  // namespace game
