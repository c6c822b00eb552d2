#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/mvp/view.h"

namespace game {

/// Makes one copy of a template object under its own object on demand (or at its first frame with
/// m_createObjectOnStart), placed as every template placement places its copy: local position 0, the
/// template's local scale, no rotation. It hands out the copy's transform.
///
/// A transform is not a component in this engine, so the template and the copy are held as scene objects
/// (weak handles, like every cross-object reference) and the transform is read from the live copy. This
/// also lets the template be any object, with or without components.
class TemplateTransformPlacement : public engine::Component, public GenericObjectPlacement<engine::Transform> {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  bool objectExists() const { return m_object.IsAlive(); }
  /// The copy's transform, made when missing; null when there is no template to copy.
  engine::Transform* ManagedObject() override;
  void EnsureCreated() override;
  /// Destroys the copy (at the end of the frame) and forgets it.
  void Delete() override;

  void SetTemplate(engine::SceneObject* templateObject) { m_template = templateObject; }
  void SetCreateObjectOnStart(bool create) { m_createObjectOnStart = create; }

protected:
  engine::SceneObject* NewObject();
  virtual void ConfigureObject(engine::Transform* object) { (void)object; }

private:
  bool m_createObjectOnStart = false;          // make the copy at the first frame
  engine::Ref<engine::SceneObject> m_template;   // set in the scene
  engine::Ref<engine::SceneObject> m_object;     // the copy
};

}  // namespace game
