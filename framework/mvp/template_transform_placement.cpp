/*
 * Copies a template scene object under this one on demand and hands out the copy's transform.
 * ManagedObject and Start lead to EnsureCreated, which calls NewObject and ConfigureObject only
 * while no live copy is held.
 */
#include "framework/mvp/template_transform_placement.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "framework/utils/ov_utils.h"

namespace game {

void TemplateTransformPlacement::Fields(engine::FieldSink& f) {
  f.Add("m_createObjectOnStart", m_createObjectOnStart);
  f.Add("m_template", m_template);
}

void TemplateTransformPlacement::Start() {
  if (m_createObjectOnStart) EnsureCreated();
}

engine::Transform* TemplateTransformPlacement::ManagedObject() {
  EnsureCreated();
  engine::SceneObject* object = m_object.Get();
  // Read from the live copy on each call, so no transform pointer is kept that could outlive its
  // object.
  return object != nullptr ? &object->GetTransform() : nullptr;
}

void TemplateTransformPlacement::EnsureCreated() {
  if (m_object.IsAlive()) return;
  engine::SceneObject* made = NewObject();
  // ConfigureObject is called even when no copy was made, so an override must accept null.
  ConfigureObject(made != nullptr ? &made->GetTransform() : nullptr);
  m_object = made;
}

void TemplateTransformPlacement::Delete() {
  if (engine::SceneObject* object = m_object.Get()) engine::Destroy(object);
  m_object.Reset();
}

engine::SceneObject* TemplateTransformPlacement::NewObject() {
  engine::SceneObject* source = m_template.Get();
  if (source == nullptr) {
    engine::Log::Error(Object().Name() + ": placement has no template; nothing placed");
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(source);
  if (copy == nullptr) return nullptr;
  // The scale comes from the template itself, so it is passed on separately from the copy.
  OvUtils::PlaceUnder(copy->GetTransform(), GetTransform(), source->GetTransform().LocalScale());
  return copy;
}

}  // namespace game
