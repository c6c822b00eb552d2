#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/view.h"

namespace game {

/// Places a view loaded from a resource template: m_resourcePath, else "Panels/" + its own object's name.
/// A resource without a View is logged, its copy destroyed at once (no orphan is left), and the next read
/// tries again.
class ResourceViewPlacement final : public engine::Component, public ViewPlacement {
public:
  void Fields(engine::FieldSink& f);
  void OnDestroy() override { m_view.Reset(); }   // forgotten, not destroyed

  View* view() override;
  void EnsureCreated() override;
  void Delete() override;

  std::string resourcePath() const;
  void SetResourcePath(std::string path) { m_resourcePath = std::move(path); }
  void SetApplyPlacementLayerToView(bool apply) { m_applyPlacementPlayerToView = apply; }
  void SetUnloadUnusedOnDelete(bool unload) { m_triggerResourcesUnloadUnusedAssetsOnDelete = unload; }

private:
  bool m_triggerResourcesUnloadUnusedAssetsOnDelete = false;
  bool m_applyPlacementPlayerToView = false;   // the view takes this object's layer
  std::string m_resourcePath;
  engine::Ref<View> m_view;
};

}  // namespace game
