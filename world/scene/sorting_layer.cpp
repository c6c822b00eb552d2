/*
 * Collects the renderers afresh on each Apply and stamps one layer name and order on them, so a
 * renderer added below later is reached only by another Apply.
 */
#include "world/scene/sorting_layer.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/renderer.h"

namespace game {

void SortingLayer::Fields(engine::FieldSink& f) {
  f.Add("sortingLayerName", sortingLayerName);
  f.Add("sortingOrder", sortingOrder);
  f.Add("applyToHierarchy", applyToHierarchy);
  f.Add("executeOnUpdate", executeOnUpdate);
}

void SortingLayer::Apply() {
  m_renderers.clear();
  if (applyToHierarchy) {
    Object().GetComponentsInChildren<engine::Renderer>(m_renderers, true);
  } else if (engine::Renderer* own = Object().GetComponent<engine::Renderer>()) {
    m_renderers.push_back(own);
  }
  for (engine::Renderer* r : m_renderers) {
    // A renderer already on the layer skips the name write, while the order is written every time.
    if (r->sortingLayerName() != sortingLayerName) r->SetSortingLayerName(sortingLayerName);
    r->SetSortingOrder(sortingOrder);
  }
}

}  // namespace game
