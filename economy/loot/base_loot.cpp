#include "economy/loot/base_loot.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void BaseLoot::Fields(engine::FieldSink& f) { f.Add("m_quibDetector", m_quibDetector); }

void BaseLoot::Awake() {
  if (m_quibDetector.Get() == nullptr) {
    m_quibDetector = engine::Ref<QuibDetector>(Object().GetComponentInChildren<QuibDetector>(true));
  }
}

}  // namespace game
