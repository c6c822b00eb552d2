/*
 * Copies the current alpha of a named object's scrim onto this object's scrim in Awake, Start and
 * every Update.
 */
#include "presentation/ui/scrim_clone.h"

#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/ui/scrim.h"

namespace game {

void ScrimClone::Fields(engine::FieldSink& f) { f.Add("m_scrimObjectName", m_scrimObjectName); }

void ScrimClone::Awake() {
  m_attachedScrim = GetComponent<Scrim>();
  Mirror();
}

void ScrimClone::Mirror() {
  // The ref tests false again once the source is destroyed, so the search resumes and can pick up
  // a replacement.
  if (!m_scrimToClone) {
    // Searched every frame until found: name the source correctly.
    engine::Engine::Current().Scenes().ForEachActiveObject([&](engine::SceneObject& o) {
      if (o.Name() != m_scrimObjectName) return false;
      Scrim* scrim = o.GetComponent<Scrim>();
      if (scrim == nullptr) return false;
      m_scrimToClone = scrim;
      return true;
    });
  }
  Scrim* source = m_scrimToClone.Get();
  Scrim* attached = m_attachedScrim.Get();
  // While either scrim is absent nothing is written and the attached one keeps its alpha.
  if (source != nullptr && attached != nullptr) attached->Mirror(source->currentAlpha());
}

}  // namespace game
