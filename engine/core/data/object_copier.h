#pragma once

#include <vector>

#include "engine/core/reflect/field_context.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;
class TypeRegistry;

/// Deep-copies an object tree (a template's prototype or a live object) as sleeping objects: names,
/// active flags, layers, tags, local poses, components with their enabled flags and every declared field.
/// References to objects and components inside the copied tree point to their copies; references outside
/// it are kept. Undeclared run-time members of components start at their defaults. Nothing is woken:
/// the caller wakes the copy (Engine::WakeTree) once it is in place.
/// A component class that is not registered cannot be made by name; it is left out with an error.
class ObjectCopier {
public:
  /// `registry` names the component classes; null means TypeRegistry::Current() at each copy.
  explicit ObjectCopier(Engine& engine, const TypeRegistry* registry = nullptr);

  /// The copy of `source`'s tree: under `parent` when given, else a root of `scene` (null: the active
  /// scene). Local poses are copied as they are.
  SceneObject& Copy(const SceneObject& source, SceneObject* parent, Scene* scene);

  /// Where `source` (inside the tree last copied) went; null when it was not part of it.
  SceneObject* CopyOf(const SceneObject& source) const;

private:
  SceneObject& CopyObject(const SceneObject& source, SceneObject* parent, Scene* scene);

  Engine& m_engine;
  const TypeRegistry* m_fixedRegistry;   // null: the current registry at each copy
  const TypeRegistry* m_registry = nullptr;
  FieldCopyContext m_map;
  std::vector<std::pair<const Component*, Component*>> m_components;   // reused between copies
};

}  // namespace engine
