/*
 * Turns a JSON reference into a live object and component, and writes one back. Reading takes two
 * steps: ReadObjectRef checks the JSON's shape and finds the object by id and optional child path,
 * then FindRefComponent, for component fields, scans that object for a match. Both report problems
 * through the context and hand back null, so a bad reference never leaves a half-resolved target.
 * WriteObjectRef goes the other way and never emits a "path".
 */
#include "engine/core/reflect/ref_field_kinds.h"

#include <string>

#include "engine/core/reflect/json_text.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"

namespace engine::detail {

RefRead ReadObjectRef(const nlohmann::json& j, SceneObject*& object, std::string& componentName,
                      FieldReadContext& ctx) {
  // Cleared before any return, so the caller sees null and an empty name on every failure.
  object = nullptr;
  componentName.clear();
  if (j.is_null()) return RefRead::Null;
  const auto ref = j.is_object() ? j.find("ref") : j.end();
  const auto path = j.is_object() ? j.find("path") : j.end();
  const auto component = j.is_object() ? j.find("component") : j.end();
  const bool wellFormed = j.is_object() && ref != j.end() && ref->is_number_integer() &&
                          (path == j.end() || path->is_string()) &&
                          (component == j.end() || component->is_string());
  if (!wellFormed) {
    ctx.Fail("expected null or {\"ref\": id} (with optional \"path\" and \"component\"), got " + JsonSnippet(j));
    return RefRead::Failed;
  }
  ReferenceResolver* resolver = ctx.References();
  if (resolver == nullptr) {
    ctx.Fail("unresolved reference: object references are only allowed in scene and template files");
    return RefRead::Failed;
  }
  const std::int64_t id64 = ref->get<std::int64_t>();
  const int id = int(id64);
  const std::string childPath = path != j.end() ? path->get<std::string>() : std::string();
  // The comparison rejects ids that do not fit an int: 4294967299 would narrow to 3 on common
  // platforms and silently pick object 3.
  SceneObject* base = id64 == id ? resolver->FindObject(id, {}) : nullptr;
  if (base == nullptr) {
    ctx.Fail("unresolved reference: no object with id " + std::to_string(id64));
    return RefRead::Failed;
  }
  // An empty "path" counts as absent. The base was looked up first so that a missing id and a
  // missing child give different errors.
  object = childPath.empty() ? base : resolver->FindObject(id, childPath);
  if (object == nullptr) {
    ctx.Fail("unresolved reference: no object at path \"" + childPath + "\" below id " + std::to_string(id));
    return RefRead::Failed;
  }
  if (component != j.end()) componentName = component->get<std::string>();
  return RefRead::Resolved;
}

// The result is the pointer `convert` made, so the caller must cast it back to exactly that type;
// for an interface its address can differ from the Component's.
void* FindRefComponent(SceneObject& object, const std::string& componentName, void* (*convert)(Component*),
                       const char* fieldTypeName, FieldReadContext& ctx) {
  const ComponentType* type = nullptr;
  if (!componentName.empty()) {
    const TypeRegistry* registry = ctx.Registry();
    type = registry != nullptr ? registry->FindComponent(componentName) : nullptr;
    if (type == nullptr) {
      ctx.Fail("unresolved reference: unknown component type \"" + componentName + "\"");
      return nullptr;
    }
  }
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    // Matches the exact class: a component derived from the named type is skipped, although
    // `convert` alone would accept it.
    if (type != nullptr && typeid(c) != *type->type) continue;
    if (void* converted = convert(&c)) return converted;
  }
  ctx.Fail("unresolved reference: object '" + object.Name() + "' has no " +
           (componentName.empty() ? std::string(fieldTypeName) : componentName) +
           (type != nullptr ? std::string(" that is a ") + fieldTypeName : std::string()));
  return nullptr;
}

nlohmann::json WriteObjectRef(const SceneObject* object, const Component* component, FieldWriteContext& ctx) {
  if (object == nullptr) return nullptr;
  const ReferenceNamer* names = ctx.Names();
  // Without a namer the id is -1, which takes the same warning path as an object the namer does
  // not know.
  const int id = names != nullptr ? names->IdOf(*object) : -1;
  if (id < 0) {
    ctx.Warn("reference to '" + object->Name() + "' points outside the objects written; written as null");
    return nullptr;
  }
  nlohmann::json out = {{"ref", id}};
  if (component != nullptr) {
    const TypeRegistry* registry = ctx.Registry();
    // An unregistered class leaves "component" out, which readers take as the first component that
    // converts.
    if (const std::string* name = registry != nullptr ? registry->ComponentName(*component) : nullptr)
      out["component"] = *name;
  }
  return out;
}

const char* RefTypeName(const std::type_info& type) {
  return SimpleTypeName(type).c_str();
}

}  // namespace engine::detail
