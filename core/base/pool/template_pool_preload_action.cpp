/*
 * On entering its state, asks the pool to stock up on a template and finishes in the same call.
 */
#include "core/base/pool/template_pool_preload_action.h"

#include "core/base/pool/template_pool.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void TemplatePoolPreloadAction::Fields(engine::FieldSink& f) {
  f.Add("m_templateToPreload", m_templateToPreload);
  f.Add("m_numberToPreload", m_numberToPreload);
}

void TemplatePoolPreloadAction::OnEnter() {
  engine::SceneObject* templateObject = m_templateToPreload.Get().object.Get();
  TemplatePoolable* poolable = templateObject != nullptr ? templateObject->GetComponent<TemplatePoolable>() : nullptr;
  // A null poolable or a quantity of zero or less is ignored by the pool, so Finish is reached in
  // those cases too.
  TemplatePool::PreLoadInstances(poolable, m_numberToPreload.Get());
  Finish();
}

}  // namespace game
