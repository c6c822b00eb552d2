/*
 * Copies an object tree in two passes that share m_map and m_components. CopyObject recurses
 * through the source, making sleeping objects and default components and recording source and copy
 * pairs. Copy then runs the declared fields of the recorded component pairs through CopyFields,
 * with the map redirecting references into the tree.
 */
#include "engine/core/data/object_copier.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_copier.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/util/type_name.h"

namespace engine {

ObjectCopier::ObjectCopier(Engine& engine, const TypeRegistry* registry)
    : m_engine(engine), m_fixedRegistry(registry) {}

SceneObject& ObjectCopier::Copy(const SceneObject& source, SceneObject* parent, Scene* scene) {
  // Emptied at the start and not at the end, so CopyOf can answer for the last copy until the next
  // one begins.
  m_map.Clear();
  m_components.clear();
  m_registry = m_fixedRegistry != nullptr ? m_fixedRegistry : TypeRegistry::Current();
  // Every object and component exists before any field is copied, so references anywhere in the tree
  // find their copies.
  SceneObject& root = CopyObject(source, parent, scene);
  for (const auto& [from, to] : m_components) {
    const ComponentType* type = m_registry != nullptr ? m_registry->FindComponent(typeid(*from)) : nullptr;
    if (type != nullptr && type->fields != nullptr)
      CopyFields(const_cast<Component&>(*from), *to, type->fields, m_map);
  }
  return root;
}

SceneObject* ObjectCopier::CopyOf(const SceneObject& source) const { return m_map.Find(source); }

SceneObject& ObjectCopier::CopyObject(const SceneObject& source, SceneObject* parent, Scene* scene) {
  SceneObject& copy = m_engine.CreateObjectAsleep(source.Name(), parent, scene);
  m_map.Map(source, copy);
  copy.SetActive(source.ActiveSelf());
  copy.SetLayer(source.Layer());
  copy.SetTag(source.Tag());
  const Transform& from = source.GetTransform();
  Transform& to = copy.GetTransform();
  to.SetLocalPose(from.LocalPosition(), from.LocalRotation());
  to.SetLocalScale(from.LocalScale());

  for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
    const Component& c = source.ComponentAt(i);
    const ComponentType* type = m_registry != nullptr ? m_registry->FindComponent(typeid(c)) : nullptr;
    if (type == nullptr) {
      Log::Error("Instantiate: " + SimpleTypeNameOf(c) + " on '" + source.Name() +
                     "' is not a registered component; the copy has none",
                 &source);
      // Without a map entry for the skipped component, the second pass has no copy to point
      // references at.
      continue;
    }
    Component& made = copy.AttachComponent(type->create(), type->hooks);
    made.SetEnabled(c.IsEnabled());
    m_map.Map(c, made);
    m_components.emplace_back(&c, &made);
  }

  const std::size_t children = from.ChildCount();
  for (std::size_t i = 0; i < children; ++i) {
    // The scene is null because a child goes where its parent is.
    CopyObject(from.Child(i).Object(), &copy, nullptr);
  }
  return copy;
}

}  // namespace engine
