#pragma once

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"

namespace engine {

class Component;

/// Copies every declared field of `from` to `to`, two objects of the same class, through each field
/// kind's Copy: values are assigned, references into the copied tree are remapped by `ctx`. The two walks
/// of Fields are paired by position, which is why Fields must add the same fields in the same order
/// every time. Buffers are reused between calls, so a warm copy does not allocate for the walk.
void CopyFields(void* from, void* to, detail::VisitFieldsFn visit, FieldCopyContext& ctx);

/// The same for two components of one class, whose fields are walked by `fields` (ComponentType::fields).
void CopyFields(Component& from, Component& to, void (*fields)(Component&, FieldSink&), FieldCopyContext& ctx);

template <class T>
void CopyFields(T& from, T& to, FieldCopyContext& ctx) {
  CopyFields(&from, &to, &detail::VisitRecord<T>, ctx);
}

}  // namespace engine
