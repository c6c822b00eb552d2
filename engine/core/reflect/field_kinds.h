#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/math/vec4.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kind.h"
#include "engine/core/reflect/layer_mask.h"

// The built-in field kinds. JSON forms, as scene, template and asset files write them:
//   bool true/false · int a whole number (32-bit) · float/double a number ("NaN", "Infinity" and
//   "-Infinity" as strings) · std::string a string · Vec2/Vec3/Vec4 [x, y(, z(, w))] · Color [r, g, b] or
//   [r, g, b, a] · enum a registered name or a number · LayerMask a number or a list of layer names ·
//   std::vector<T> a list · plain struct an object of its fields.
// References and asset handles are in ref_field_kinds.h and asset_field_kind.h.

namespace engine {

class FieldSink;

namespace detail {

/// Assignment copy, shared by every value kind.
template <class T>
struct CopyByValue {
  static void Copy(const T& from, T& to, FieldCopyContext&) { to = from; }
};

bool ReadBool(const nlohmann::json& j, bool& out, FieldReadContext& ctx);
bool ReadInt32(const nlohmann::json& j, std::int32_t& out, FieldReadContext& ctx);
bool ReadDouble(const nlohmann::json& j, double& out, FieldReadContext& ctx);
bool ReadFloat(const nlohmann::json& j, float& out, FieldReadContext& ctx);
bool ReadString(const nlohmann::json& j, std::string& out, FieldReadContext& ctx);
/// Reads exactly `count` numbers (or, with `minCount` < count, at least `minCount`).
bool ReadFloats(const nlohmann::json& j, float* out, int count, int minCount, const char* expected,
                FieldReadContext& ctx);
bool ReadLayerMask(const nlohmann::json& j, LayerMask& out, FieldReadContext& ctx);
bool ReadEnum(const nlohmann::json& j, const std::type_info& type, std::int64_t& out, FieldReadContext& ctx);

nlohmann::json WriteFloat(double value);
nlohmann::json WriteFloat(float value);
nlohmann::json WriteEnum(const std::type_info& type, std::int64_t value, FieldWriteContext& ctx);

using VisitFieldsFn = void (*)(void* record, FieldSink& sink);
/// A plain struct's fields: reading from a JSON object (unknown members warned about), writing to one,
/// and copying field by field.
bool ReadRecord(const nlohmann::json& j, void* record, VisitFieldsFn visit, FieldReadContext& ctx);
nlohmann::json WriteRecord(void* record, VisitFieldsFn visit, FieldWriteContext& ctx);
void CopyRecord(void* from, void* to, VisitFieldsFn visit, FieldCopyContext& ctx);

template <class T>
void VisitRecord(void* record, FieldSink& sink) {
  static_cast<T*>(record)->Fields(sink);
}

}  // namespace detail

template <>
struct FieldTraits<bool> : detail::CopyByValue<bool> {
  static bool Read(const nlohmann::json& j, bool& v, FieldReadContext& ctx) { return detail::ReadBool(j, v, ctx); }
  static nlohmann::json Write(const bool& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldTraits<std::int32_t> : detail::CopyByValue<std::int32_t> {
  static bool Read(const nlohmann::json& j, std::int32_t& v, FieldReadContext& ctx) {
    return detail::ReadInt32(j, v, ctx);
  }
  static nlohmann::json Write(const std::int32_t& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldTraits<float> : detail::CopyByValue<float> {
  static bool Read(const nlohmann::json& j, float& v, FieldReadContext& ctx) { return detail::ReadFloat(j, v, ctx); }
  static nlohmann::json Write(const float& v, FieldWriteContext&) { return detail::WriteFloat(v); }
};

template <>
struct FieldTraits<double> : detail::CopyByValue<double> {
  static bool Read(const nlohmann::json& j, double& v, FieldReadContext& ctx) { return detail::ReadDouble(j, v, ctx); }
  static nlohmann::json Write(const double& v, FieldWriteContext&) { return detail::WriteFloat(v); }
};

template <>
struct FieldTraits<std::string> : detail::CopyByValue<std::string> {
  static bool Read(const nlohmann::json& j, std::string& v, FieldReadContext& ctx) {
    return detail::ReadString(j, v, ctx);
  }
  static nlohmann::json Write(const std::string& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldTraits<Vec2> : detail::CopyByValue<Vec2> {
  static bool Read(const nlohmann::json& j, Vec2& v, FieldReadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (!detail::ReadFloats(j, f, 2, 2, "[x, y]", ctx)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static nlohmann::json Write(const Vec2& v, FieldWriteContext&) {
    return {detail::WriteFloat(v.x), detail::WriteFloat(v.y)};
  }
};

template <>
struct FieldTraits<Vec3> : detail::CopyByValue<Vec3> {
  static bool Read(const nlohmann::json& j, Vec3& v, FieldReadContext& ctx) {
    float f[3] = {v.x, v.y, v.z};
    if (!detail::ReadFloats(j, f, 3, 3, "[x, y, z]", ctx)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static nlohmann::json Write(const Vec3& v, FieldWriteContext&) {
    return {detail::WriteFloat(v.x), detail::WriteFloat(v.y), detail::WriteFloat(v.z)};
  }
};

template <>
struct FieldTraits<Vec4> : detail::CopyByValue<Vec4> {
  static bool Read(const nlohmann::json& j, Vec4& v, FieldReadContext& ctx) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!detail::ReadFloats(j, f, 4, 4, "[x, y, z, w]", ctx)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static nlohmann::json Write(const Vec4& v, FieldWriteContext&) {
    return {detail::WriteFloat(v.x), detail::WriteFloat(v.y), detail::WriteFloat(v.z), detail::WriteFloat(v.w)};
  }
};

template <>
struct FieldTraits<Color> : detail::CopyByValue<Color> {
  static bool Read(const nlohmann::json& j, Color& v, FieldReadContext& ctx) {
    float f[4] = {v.r, v.g, v.b, 1.0f};   // alpha 1 when left out
    if (!detail::ReadFloats(j, f, 4, 3, "[r, g, b] or [r, g, b, a]", ctx)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static nlohmann::json Write(const Color& v, FieldWriteContext&) {
    return {detail::WriteFloat(v.r), detail::WriteFloat(v.g), detail::WriteFloat(v.b), detail::WriteFloat(v.a)};
  }
};

template <>
struct FieldTraits<LayerMask> : detail::CopyByValue<LayerMask> {
  static bool Read(const nlohmann::json& j, LayerMask& v, FieldReadContext& ctx) {
    return detail::ReadLayerMask(j, v, ctx);
  }
  static nlohmann::json Write(const LayerMask& v, FieldWriteContext&) { return v.value; }
};

/// Enums: a name registered with TypeRegistry::AddEnum, or a number.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : detail::CopyByValue<E> {
  static bool Read(const nlohmann::json& j, E& v, FieldReadContext& ctx) {
    std::int64_t raw = 0;
    if (!detail::ReadEnum(j, typeid(E), raw, ctx)) return false;
    using U = std::underlying_type_t<E>;
    if (raw < std::int64_t(std::numeric_limits<U>::min()) ||
        (raw > 0 && std::uint64_t(raw) > std::uint64_t(std::numeric_limits<U>::max()))) {
      ctx.Fail("number " + std::to_string(raw) + " is out of range");
      return false;
    }
    v = static_cast<E>(static_cast<U>(raw));
    return true;
  }
  static nlohmann::json Write(const E& v, FieldWriteContext& ctx) {
    return detail::WriteEnum(typeid(E), std::int64_t(v), ctx);
  }
};

/// Lists: each element read on its own; an element with a wrong value is reported and left at T{}.
template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& v, FieldReadContext& ctx);
  static nlohmann::json Write(const std::vector<T>& v, FieldWriteContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& e : v) out.push_back(FieldTraits<T>::Write(e, ctx));
    return out;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, FieldCopyContext& ctx) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], ctx);
  }
};

/// Plain structs with their own `void Fields(FieldSink&)`: a JSON object of those fields.
template <class T>
  requires(std::is_class_v<T> && requires(T& t, FieldSink& s) { t.Fields(s); })
struct FieldTraits<T> {
  static bool Read(const nlohmann::json& j, T& v, FieldReadContext& ctx) {
    return detail::ReadRecord(j, &v, &detail::VisitRecord<T>, ctx);
  }
  static nlohmann::json Write(const T& v, FieldWriteContext& ctx) {
    return detail::WriteRecord(const_cast<T*>(&v), &detail::VisitRecord<T>, ctx);
  }
  static void Copy(const T& from, T& to, FieldCopyContext& ctx) {
    detail::CopyRecord(const_cast<T*>(&from), &to, &detail::VisitRecord<T>, ctx);
  }
};

namespace detail {
bool ReadListStart(const nlohmann::json& j, FieldReadContext& ctx);
}

template <class T>
bool FieldTraits<std::vector<T>>::Read(const nlohmann::json& j, std::vector<T>& v, FieldReadContext& ctx) {
  if (!detail::ReadListStart(j, ctx)) return false;
  std::vector<T> out(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldReadContext::Scope scope(ctx, i);
    FieldTraits<T>::Read(j[i], out[i], ctx);
  }
  v = std::move(out);
  return true;
}

}  // namespace engine

#include "engine/core/reflect/ref_field_kinds.h"
