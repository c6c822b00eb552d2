/*
 * Works out what depends on a panel's place in the scene: the alpha multiplied up the chain of
 * panels, and whether a world point is inside the clip rectangle.
 */
#include "engine/ui/panel.h"

#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace engine::ui {

void Panel::Fields(FieldSink& f) {
  f.Add("alpha", m_alpha);
  f.Add("depth", m_depth);
  f.Add("sortingOrder", m_sortingOrder);
  f.Add("clipping", m_clipping);
  f.Add("clipRegion", m_clipRegion);
}

Panel* Panel::ParentPanel() const {
  // The search starts at the parent; starting here would find this panel again and the walks up
  // the chain would never end.
  const SceneObject* parent = Object().Parent();
  return parent != nullptr ? parent->GetComponentInParent<Panel>(true) : nullptr;
}

float Panel::finalAlpha() const {
  float a = m_alpha;
  for (const Panel* p = ParentPanel(); p != nullptr; p = p->ParentPanel()) a *= p->m_alpha;
  return a;
}

bool Panel::Contains(Vec3 worldPoint) const {
  if (m_clipping == PanelClipping::None) return true;
  const Vec3 local = GetTransform().InverseTransformPoint(worldPoint);
  // Half the size either side of the centre, edges included: width 100 around x 0 covers -50 to
  // 50.
  return std::fabs(local.x - m_clipRegion.x) <= m_clipRegion.z * 0.5f &&
         std::fabs(local.y - m_clipRegion.y) <= m_clipRegion.w * 0.5f;
}

}  // namespace engine::ui
