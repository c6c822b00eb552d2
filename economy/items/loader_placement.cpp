/*
 * Carries an icon from its loader to a child of this object and takes it away again. An id is
 * first turned into a loader through the inventory service; the loader is then held, listened to
 * and started, and its success handler adopts the loaded object. Each new load clears first, so
 * one loader is held at a time. Clear destroys the shown object, then Forget detaches from the
 * loader and lets it go.
 */
#include "economy/items/loader_placement.h"

#include "core/base/layers/quib_layers.h"
#include "economy/items/inventory_service.h"
#include "engine/core/app/application.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

std::string EngineTime() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

}  // namespace

void LoaderPlacement::Fields(engine::FieldSink& f) {
  f.Add("m_autoload", m_autoload);
  f.Add("m_autoloadId", m_autoloadId);
}

void LoaderPlacement::Start() {
  // An empty id is skipped quietly, so switching autoload on without an id logs nothing.
  if (m_autoload && !m_autoloadId.empty()) Load(std::string_view(m_autoloadId));
}

void LoaderPlacement::OnDestroy() { Clear(); }

void LoaderPlacement::Load(IconLoaderPtr loader) {
  Clear();
  if (loader == nullptr) return;
  m_loader = std::move(loader);
  // Both handlers are attached before the load starts, so a loader that finishes inside LoadObject
  // is still heard.
  m_loader->LoadSucceeded.Add(*this, &LoaderPlacement::OnLoadSucceeded);
  m_loader->LoadFailed.Add(*this, &LoaderPlacement::OnLoadFailed);
  m_loader->LoadObject();
}

void LoaderPlacement::Load(std::string_view iconId) {
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) {
    engine::Log::Warning(EngineTime() + " Cannot find ServiceLocator to get icon for id " + std::string(iconId),
                         &Object());
    Clear();
    return;
  }
  auto* inventory = dynamic_cast<InventoryService*>(locator->GetService<IInventoryService>().Get());
  IconLoaderPtr loader = inventory != nullptr ? inventory->GetIcon(iconId) : nullptr;
  // A missing inventory service ends here too, with the same warning as an unknown icon.
  if (loader == nullptr) {
    engine::Log::Warning(EngineTime() + " Could not find icon " + std::string(iconId) + " in the IconDatabase.",
                         &Object());
    return;
  }
  Load(std::move(loader));
}

LoaderPlacement& LoaderPlacement::Load(engine::SceneObject& object, IconLoaderPtr loader) {
  // A placement already on the object is reused, so its earlier icon is cleared by the load below
  // rather than left beside the new one.
  LoaderPlacement* placement = object.GetComponent<LoaderPlacement>();
  if (placement == nullptr) placement = &object.AddComponent<LoaderPlacement>();
  placement->Load(std::move(loader));
  return *placement;
}

void LoaderPlacement::OnLoadSucceeded(IconLoader& loader) {
  if (&loader != m_loader.get() && engine::Application::isDevelopmentBuild()) {
    engine::Log::Error(EngineTime() + " What?!? Got back a loader that isn't the expected loader.", &Object());
  }
  engine::Component* root = loader.loadedObject().Get();
  if (root == nullptr) return;
  engine::SceneObject& shown = root->Object();
  m_loaded = shown;
  engine::Transform& transform = shown.GetTransform();
  transform.SetParent(&GetTransform(), false);
  // Position and scale are set after the parenting because they are relative to the parent: the
  // icon sits exactly on the placement and takes its scale. Its local rotation is not reset.
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  // The whole icon, its label among it, draws through the cameras that see the placement.
  QuibLayers::SetAllChildrenToLayer(&transform, Object().Layer());
}

void LoaderPlacement::OnLoadFailed(IconLoader&) { engine::Log::Warning(EngineTime() + " Failed to load icon.", &Object()); }

void LoaderPlacement::Clear() {
  // Has to run before anything is destroyed, while both references can still be compared. Two
  // nulls count as a match, and a mismatch is only logged.
  if (m_loader != nullptr && engine::Application::isDevelopmentBuild()) {
    engine::Component* copy = m_loader->loadedObject().Get();
    engine::SceneObject* expected = copy != nullptr ? &copy->Object() : nullptr;
    if (expected != m_loaded.Get()) {
      engine::Log::Error(EngineTime() + " What?!? Loaded objects do not match.", &Object());
    }
  }
  if (engine::SceneObject* shown = m_loaded.Get()) engine::Destroy(shown);
  m_loaded = nullptr;
  Forget();
}

void LoaderPlacement::Forget() {
  if (m_loader == nullptr) return;
  // Detaching comes before the loader destroys its copy and is released, so nothing it raises from
  // then on reaches this placement.
  m_loader->LoadSucceeded.Remove(*this, &LoaderPlacement::OnLoadSucceeded);
  m_loader->LoadFailed.Remove(*this, &LoaderPlacement::OnLoadFailed);
  m_loader->DestroyLoadedObject();
  m_loader.reset();
}

}  // namespace game
