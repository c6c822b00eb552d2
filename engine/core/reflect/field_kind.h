#pragma once

#include <typeinfo>

#include <nlohmann/json.hpp>

namespace engine {

class FieldReadContext;
class FieldWriteContext;
class FieldCopyContext;

/// How one C++ type behaves as an authored field. Every type passed to FieldSink::Add needs a
/// specialisation; the built-in kinds are in field_kinds.h, and a library adds its own kinds (the
/// state-machine values of engine/fsm, say) by specialising this template next to the type:
///
///   template <> struct engine::FieldTraits<Speed> {
///     /// Reads `json` into `value`. On a wrong value call ctx.Fail("expected ...") and return false;
///     /// `value` must then be left as it was (the C++ default stays).
///     static bool Read(const nlohmann::json& json, Speed& value, FieldReadContext& ctx);
///     /// The value as scene files write it; Read(Write(v)) gives v back.
///     static nlohmann::json Write(const Speed& value, FieldWriteContext& ctx);
///     /// Copies for Instantiate; references into the copied tree go through ctx.Remap.
///     static void Copy(const Speed& from, Speed& to, FieldCopyContext& ctx) { to = from; }
///   };
///
/// Partial specialisations may use the second parameter for std::enable_if / requires tricks.
template <class T, class Enable = void>
struct FieldTraits;

/// The type-erased form of FieldTraits<T> that sinks receive: one static instance per type, so two kinds
/// are the same exactly when their addresses are.
struct FieldKind {
  const std::type_info* type;
  bool (*read)(const nlohmann::json& json, void* value, FieldReadContext& ctx);
  nlohmann::json (*write)(const void* value, FieldWriteContext& ctx);
  void (*copy)(const void* from, void* to, FieldCopyContext& ctx);

  template <class T>
  bool Is() const {
    return *type == typeid(T);
  }
};

namespace detail {
template <class T>
struct FieldKindOf {
  static bool Read(const nlohmann::json& json, void* value, FieldReadContext& ctx) {
    return FieldTraits<T>::Read(json, *static_cast<T*>(value), ctx);
  }
  static nlohmann::json Write(const void* value, FieldWriteContext& ctx) {
    return FieldTraits<T>::Write(*static_cast<const T*>(value), ctx);
  }
  static void Copy(const void* from, void* to, FieldCopyContext& ctx) {
    FieldTraits<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), ctx);
  }
  static inline const FieldKind kind{&typeid(T), &Read, &Write, &Copy};
};
}  // namespace detail

/// The kind of fields of type T.
template <class T>
const FieldKind& KindOf() {
  return detail::FieldKindOf<T>::kind;
}

}  // namespace engine
