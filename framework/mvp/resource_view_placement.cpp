/*
 * Loads a view template by path, copies it under this object and hands out the copy's View. view()
 * goes through EnsureCreated, which does nothing while the view lives, so the load happens on
 * first use and again after Delete. A failed step leaves m_view empty, and view() then returns
 * null.
 */
#include "framework/mvp/resource_view_placement.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/log/log.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mvp_text.h"
#include "framework/utils/ov_utils.h"

namespace game {

void ResourceViewPlacement::Fields(engine::FieldSink& f) {
  f.Add("m_triggerResourcesUnloadUnusedAssetsOnDelete", m_triggerResourcesUnloadUnusedAssetsOnDelete);
  f.Add("m_applyPlacementPlayerToView", m_applyPlacementPlayerToView);
  f.Add("m_resourcePath", m_resourcePath);
}

// With no path set, an object named "Shop" loads "Panels/Shop", so renaming the object changes
// what is loaded.
std::string ResourceViewPlacement::resourcePath() const {
  return m_resourcePath.empty() ? "Panels/" + Object().Name() : m_resourcePath;
}

View* ResourceViewPlacement::view() {
  EnsureCreated();
  return m_view.Get();
}

void ResourceViewPlacement::EnsureCreated() {
  if (m_view.IsAlive()) return;
  const std::string path = resourcePath();
  engine::AssetRef<engine::TemplateAsset> resource = engine::Resources::Load<engine::TemplateAsset>(path);
  if (!resource) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + OvUtils::FullName(*this) +
                         " no (SceneObject) view resource at path '" + path + "'");
    return;
  }
  engine::SceneObject* copy = engine::Instantiate(resource);
  if (copy == nullptr) return;
  View* view = copy->GetComponent<View>();
  auto* viewComponent = dynamic_cast<engine::Component*>(view);
  // Casting a null View gives null, so this one test covers both a copy without a View and a View
  // that is not a component.
  if (viewComponent == nullptr) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + OvUtils::FullName(*this) +
                         " no View attached to loaded resource at path '" + path + "'");
    engine::DestroyNow(copy);   // nothing refers to it: leave no orphan behind
    return;
  }
  OvUtils::PlaceUnder(viewComponent->GetTransform(), GetTransform());
  if (m_applyPlacementPlayerToView) viewComponent->Object().SetLayerRecursively(Object().Layer(), true);
  m_view = engine::Ref<View>(view);
}

// Destroys the view's whole object, not just the component. Unused resources are unloaded only
// when a live view was there to destroy; otherwise just the handle is cleared.
void ResourceViewPlacement::Delete() {
  if (auto* c = dynamic_cast<engine::Component*>(m_view.Get())) {
    engine::Destroy(c->Object());
    m_view.Reset();
    if (m_triggerResourcesUnloadUnusedAssetsOnDelete) engine::Resources::UnloadUnused();
    return;
  }
  m_view.Reset();
}

}  // namespace game
