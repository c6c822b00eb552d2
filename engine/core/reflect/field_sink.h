#pragma once

#include <string_view>

#include "engine/core/reflect/field_kind.h"
#include "engine/core/reflect/field_kinds.h"

namespace engine {

/// Where a class's authored fields go. Every component, data asset, state-machine action and plain record
/// that is read from a file declares its fields once:
///
///   void Bobber::Fields(engine::FieldSink& f) {
///     f.Add("m_amplitude", m_amplitude);   // the JSON key is the name given here, exactly
///     f.Add("m_period", m_period);
///   }
///
/// and every sink (the JSON reader of scene, template and asset files, the JSON writer, the Instantiate
/// copier) walks the same list. Rules for a Fields function:
/// - Add each field once, always in the same order and unconditionally: the copier pairs the fields of
///   two objects of one class by position.
/// - Pass the member itself; a sink may read it, overwrite it, or only record its address.
/// - Do nothing else: no side effects, no logging. Derived classes call their base's Fields first.
///
/// Field types: bool, std::int32_t (int), float, double, std::string, Vec2/Vec3/Vec4, Color, registered
/// enums (by name or number), LayerMask, Ref<SceneObject>, Ref<T> to a component or interface,
/// AssetRef<T>, std::vector of any of these, plain structs with their own `void Fields(FieldSink&)`, and
/// any type with a FieldTraits specialisation (see field_kind.h). A type without one fails to compile.
class FieldSink {
public:
  virtual ~FieldSink() = default;

  template <class T>
  void Add(std::string_view name, T& value) {
    Field(name, &value, KindOf<T>());
  }

  /// The type-erased entry every Add ends in; `value` points to a T of `kind`.
  virtual void Field(std::string_view name, void* value, const FieldKind& kind) = 0;
};

}  // namespace engine
