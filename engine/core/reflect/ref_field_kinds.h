#pragma once

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kind.h"
#include "engine/core/scene/ref.h"

// Reference fields. JSON forms: null; {"ref": 3} (the object with id 3 in this file);
// {"ref": 3, "component": "HitBox"} (its first component of that registered type); {"ref": 7, "path":
// "Art/Body"} (the child at that path below object 7, typically inside a nested template instance).
// A Ref<T> to a component or interface without "component" takes the object's first T.
// A reference that cannot be resolved is an error and leaves the field null.

namespace engine {

struct ComponentType;

namespace detail {

enum class RefRead { Null, Resolved, Failed };

/// Resolves the object named by `j`; `componentName` receives the "component" member ("" when absent).
RefRead ReadObjectRef(const nlohmann::json& j, SceneObject*& object, std::string& componentName,
                      FieldReadContext& ctx);
/// The first component of `object` whose class is registered as `componentName` and converts to the
/// field's type (`convert` returns non-null); reports an error and returns null when there is none.
/// With an empty name the first component that converts is taken.
void* FindRefComponent(SceneObject& object, const std::string& componentName, void* (*convert)(Component*),
                       const char* fieldTypeName, FieldReadContext& ctx);
/// {"ref": id} or {"ref": id, "component": name}; null for a null or dead target.
nlohmann::json WriteObjectRef(const SceneObject* object, const Component* component, FieldWriteContext& ctx);
const char* RefTypeName(const std::type_info& type);

template <class T>
void* ConvertComponent(Component* c) {
  return dynamic_cast<T*>(c);
}

template <class T>
Component* AsComponent(T* t) {
  if constexpr (std::is_base_of_v<Component, T>)
    return t;
  else
    return dynamic_cast<Component*>(t);
}

}  // namespace detail

template <>
struct FieldTraits<Ref<SceneObject>> {
  static bool Read(const nlohmann::json& j, Ref<SceneObject>& v, FieldReadContext& ctx) {
    SceneObject* object = nullptr;
    std::string component;
    const detail::RefRead r = detail::ReadObjectRef(j, object, component, ctx);
    if (r == detail::RefRead::Failed) {
      v.Reset();
      return false;
    }
    v = object;
    return true;
  }
  static nlohmann::json Write(const Ref<SceneObject>& v, FieldWriteContext& ctx) {
    return detail::WriteObjectRef(v.Get(), nullptr, ctx);
  }
  static void Copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, FieldCopyContext& ctx) {
    SceneObject* target = from.Get();
    to = target != nullptr ? ctx.Remap(target) : nullptr;
  }
};

/// References to a component class or to an interface that components implement.
template <class T>
  requires(!std::is_same_v<T, SceneObject>)
struct FieldTraits<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& v, FieldReadContext& ctx) {
    SceneObject* object = nullptr;
    std::string component;
    const detail::RefRead r = detail::ReadObjectRef(j, object, component, ctx);
    if (r == detail::RefRead::Null) {
      v.Reset();
      return true;
    }
    if (r == detail::RefRead::Failed) {
      v.Reset();
      return false;
    }
    void* found = detail::FindRefComponent(*object, component, &detail::ConvertComponent<T>,
                                           detail::RefTypeName(typeid(T)), ctx);
    v = static_cast<T*>(found);
    return found != nullptr;
  }
  static nlohmann::json Write(const Ref<T>& v, FieldWriteContext& ctx) {
    T* target = v.Get();
    Component* c = target != nullptr ? detail::AsComponent(target) : nullptr;
    return detail::WriteObjectRef(c != nullptr ? &c->Object() : nullptr, c, ctx);
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, FieldCopyContext& ctx) {
    T* target = from.Get();
    if (target == nullptr) {
      to.Reset();
      return;
    }
    Component* source = detail::AsComponent(target);
    Component* mapped = source != nullptr ? ctx.Remap(source) : nullptr;
    to = mapped == source ? target : dynamic_cast<T*>(mapped);
  }
};

}  // namespace engine

#include "engine/core/reflect/asset_field_kind.h"
