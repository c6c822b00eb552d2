/*
 * Swaps a placeholder object for a copy of its template on Awake, handing over position, rotation,
 * parent and local scale, and destroys the placeholder whether or not the copy succeeded.
 */
#include "objects/placement/template_placement.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void TemplatePlacement::Fields(engine::FieldSink& f) { f.Add("m_templateToInstantiate", m_templateToInstantiate); }

void TemplatePlacement::Awake() {
  const std::string stamp = "{" + engine::FormatFloat(engine::Time::realTime()) + "} ";
  if (!m_templateToInstantiate) {
    engine::Log::Warning(stamp + "TemplatePlacement " + Object().Name() + " has no template and destroys itself.", &Object());
  } else {
    engine::SceneObject* copy =
        engine::Instantiate(m_templateToInstantiate, GetTransform().Position(), GetTransform().Rotation());
    if (copy == nullptr) {
      engine::Log::Warning(stamp + "TemplatePlacement " + Object().Name() + " could not place " +
                               m_templateToInstantiate->Name() + " and destroys itself.",
                           &Object());
    } else {
      // The parent comes first so that the local scale written next is the final one; under the
      // same parent, the same local scale gives the copy the placeholder's size.
      copy->GetTransform().SetParent(GetTransform().Parent(), true);
      copy->GetTransform().SetLocalScale(GetTransform().LocalScale());
    }
  }
  engine::Destroy(Object());
}

}  // namespace game
