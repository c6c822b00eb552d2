#pragma once

#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm_field_kinds.h"
#include "engine/fsm/value.h"

namespace engine::fsm {

/// An object field read as its first component of type T (a class or an interface): the hero's audio
/// source, a waypoint manager, a box collider. Written in graphs like any object value ({"var": "target"}
/// mostly, since scene objects come from the scene or template file).
template <class T>
class ComponentValue : public Value<ObjectValue> {
public:
  using Value<ObjectValue>::Value;
  ComponentValue() = default;
  ComponentValue(const Value<ObjectValue>& v) : Value<ObjectValue>(v) {}

  /// The object's first T; null when the value is unset, the object is gone or has no T.
  T* Component() const {
    SceneObject* object = Get().object.Get();
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
};

}  // namespace engine::fsm

namespace engine {

template <class T>
struct FieldTraits<fsm::ComponentValue<T>> {
  using Base = FieldTraits<fsm::Value<fsm::ObjectValue>>;
  static bool Read(const nlohmann::json& j, fsm::ComponentValue<T>& v, FieldReadContext& ctx) {
    fsm::Value<fsm::ObjectValue> value;
    if (!Base::Read(j, value, ctx)) return false;
    v = fsm::ComponentValue<T>(value);
    return true;
  }
  static nlohmann::json Write(const fsm::ComponentValue<T>& v, FieldWriteContext& ctx) { return Base::Write(v, ctx); }
  static void Copy(const fsm::ComponentValue<T>& from, fsm::ComponentValue<T>& to, FieldCopyContext& ctx) {
    fsm::Value<fsm::ObjectValue> copy;
    Base::Copy(from, copy, ctx);
    to = fsm::ComponentValue<T>(copy);
  }
};

}  // namespace engine
