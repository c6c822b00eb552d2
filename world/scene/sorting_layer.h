#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
class Renderer;
}  // namespace engine

namespace game {

/// Puts its renderer (or, with applyToHierarchy, every renderer below it) on a sorting layer and order:
/// at its first frame, and after every frame's updates with executeOnUpdate.
class SortingLayer final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override { Apply(); }
  void LateUpdate() override {
    if (executeOnUpdate) Apply();
  }

  void Apply();

  std::string sortingLayerName;
  int sortingOrder = 0;
  bool applyToHierarchy = false;
  bool executeOnUpdate = false;

private:
  std::vector<engine::Renderer*> m_renderers;   // scratch, refilled at each apply
};

}  // namespace game
