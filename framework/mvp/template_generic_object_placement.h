/*
 * Copies a template's object under this one on demand and keeps a handle to the T found on the
 * copy. ManagedObject and Start both go through EnsureCreated, which makes a copy only when no
 * live one is held, so a copy destroyed elsewhere is replaced on the next request.
 * GenericViewPlacement offers the same copy through the ViewPlacement interface.
 */
#pragma once

#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/math/vec3.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/view.h"
#include "framework/utils/ov_utils.h"

namespace game {

/// Makes one copy of a template component's object under its own object on demand (or at its first frame
/// with m_createObjectOnStart): local position 0, the template's local scale, no rotation.
template <class T>
class TemplateGenericObjectPlacement : public engine::Component, public GenericObjectPlacement<T> {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_createObjectOnStart", m_createObjectOnStart);
    f.Add("m_template", m_template);
  }
  void Start() override {
    if (m_createObjectOnStart) EnsureCreated();
  }

  bool objectExists() const { return m_object.IsAlive(); }
  T* ManagedObject() override {
    EnsureCreated();
    return m_object.Get();
  }
  void EnsureCreated() override {
    if (m_object.IsAlive()) return;
    T* made = NewObject();
    // Runs before m_object is stored, and with null when nothing was made. An override must accept
    // null and work on its argument: calling ManagedObject from there would start making another
    // copy.
    ConfigureObject(made);
    m_object = engine::Ref<T>(made);
  }
  void Delete() override {
    if (auto* c = dynamic_cast<engine::Component*>(m_object.Get())) engine::Destroy(c->Object());
    // Clearing the handle at once lets the next EnsureCreated make a fresh copy without waiting
    // for the old one to go.
    m_object.Reset();
  }
  void SetTemplate(T* t) { m_template = engine::Ref<T>(t); }
  void SetCreateObjectOnStart(bool create) { m_createObjectOnStart = create; }

protected:
  T* NewObject() {
    // T need not derive from Component itself; the cast finds the component side, through which
    // the scene object is reached.
    auto* source = dynamic_cast<engine::Component*>(m_template.Get());
    if (source == nullptr) {
      engine::Log::Error(Object().Name() + ": placement has no template; nothing placed");
      return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(&source->Object());
    if (copy == nullptr) return nullptr;
    T* made = copy->GetComponent<T>();
    OvUtils::PlaceUnder(copy->GetTransform(), GetTransform(), source->GetTransform().LocalScale());
    return made;
  }
  virtual void ConfigureObject(T* object) { (void)object; }

private:
  bool m_createObjectOnStart = false;
  engine::Ref<T> m_template;
  engine::Ref<T> m_object;
};

/// A template placement whose object is a view.
template <class T>
class GenericViewPlacement : public TemplateGenericObjectPlacement<T>, public ViewPlacement {
public:
  View* view() override { return dynamic_cast<View*>(this->ManagedObject()); }
  // Both bases declare EnsureCreated and Delete, and the template base's versions do not override
  // those of ViewPlacement. These forwards serve both interfaces with one implementation, so a
  // call through either reaches the same copy.
  void EnsureCreated() override { TemplateGenericObjectPlacement<T>::EnsureCreated(); }
  void Delete() override { TemplateGenericObjectPlacement<T>::Delete(); }
};

}  // namespace game
