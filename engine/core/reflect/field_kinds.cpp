/*
 * Converts between JSON values and the built-in field types, as the working half of the
 * FieldTraits specialisations. Each exported reader either assigns the value and returns true, or
 * reports the reason through the context and returns false, so callers add no message of their
 * own. The two file-local number helpers differ: they can return false without a report, which
 * leaves the wording to the reader that called them. The writers produce forms that these readers
 * take back.
 */
#include "engine/core/reflect/field_kinds.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log/format.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/util/type_name.h"

namespace engine::detail {

namespace {

void Expected(const char* what, const nlohmann::json& j, FieldReadContext& ctx) {
  ctx.Fail(std::string("expected ") + what + ", got " + JsonSnippet(j));
}

// Numbers as written, plus the three non-finite spellings the writer uses.
bool ReadNumber(const nlohmann::json& j, double& out) {
  if (j.is_number()) {
    out = j.get<double>();
    return true;
  }
  // The match is exact and case-sensitive, so "nan" and "1.5" in quotes are both refused.
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
    else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
    else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
    else return false;
    return true;
  }
  // Nothing is reported here, because only the caller knows whether it wanted a number, a vector
  // or a color.
  return false;
}

// False has two meanings here: a wrong kind of value is left unreported, while a number too large
// for a float has already been reported. Callers compare ctx.ErrorCount() before and after to tell
// them apart.
bool ReadFloatValue(const nlohmann::json& j, float& out, FieldReadContext& ctx) {
  double d = 0.0;
  if (!ReadNumber(j, d)) return false;
  // Infinities and NaN pass on purpose, since a float can hold them. A finite 1e39 is refused, as
  // the largest float is about 3.4e38.
  if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) {
    ctx.Fail("number " + JsonSnippet(j) + " is out of range");
    return false;
  }
  out = float(d);
  return true;
}

}  // namespace

bool ReadBool(const nlohmann::json& j, bool& out, FieldReadContext& ctx) {
  if (!j.is_boolean()) {
    Expected("true or false", j, ctx);
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool ReadInt32(const nlohmann::json& j, std::int32_t& out, FieldReadContext& ctx) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // Must come before the is_number_integer test, which is also true for unsigned numbers. Read as
  // signed, 18446744073709551615 would turn into -1 and pass the range check.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > std::uint64_t(hi)) {
      ctx.Fail("number " + JsonSnippet(j) + " is out of range for a 32-bit integer");
      return false;
    }
    out = std::int32_t(j.get<std::uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < lo || v > hi) {
      ctx.Fail("number " + JsonSnippet(j) + " is out of range for a 32-bit integer");
      return false;
    }
    out = std::int32_t(v);
    return true;
  }
  if (j.is_number_float()) {
    // 3.0 is an integer written by a tool that only knows doubles; 3.5 is not.
    const double d = j.get<double>();
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined behaviour. 3000000000.0 is whole but too large, so it ends in the "expected an
    // integer" error below.
    if (std::trunc(d) == d && d >= double(lo) && d <= double(hi)) {
      out = std::int32_t(d);
      return true;
    }
  }
  Expected("an integer", j, ctx);
  return false;
}

bool ReadDouble(const nlohmann::json& j, double& out, FieldReadContext& ctx) {
  if (!ReadNumber(j, out)) {
    Expected("a number", j, ctx);
    return false;
  }
  return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, FieldReadContext& ctx) {
  // An unchanged count after a failure means nothing was reported yet. "abc" then gets "expected a
  // number", while 1e39 keeps its single range error.
  const int errors = ctx.ErrorCount();
  if (ReadFloatValue(j, out, ctx)) return true;
  if (ctx.ErrorCount() == errors) Expected("a number", j, ctx);
  return false;
}

bool ReadString(const nlohmann::json& j, std::string& out, FieldReadContext& ctx) {
  if (!j.is_string()) {
    Expected("a string", j, ctx);
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool ReadFloats(const nlohmann::json& j, float* out, int count, int minCount, const char* expected,
                FieldReadContext& ctx) {
  if (!j.is_array() || int(j.size()) < minCount || int(j.size()) > count) {
    Expected(expected, j, ctx);
    return false;
  }
  // Room for the largest case, so `count` must not exceed 4.
  float values[4] = {};
  // Starting from the caller's numbers supplies whatever a shorter list leaves out. Color passes
  // alpha 1 with minCount 3, so [0.2, 0.4, 0.6] comes back with a fourth value of 1.
  for (int i = 0; i < count; ++i) values[i] = out[i];
  for (std::size_t i = 0; i < j.size(); ++i) {
    const int errors = ctx.ErrorCount();
    if (!ReadFloatValue(j[i], values[i], ctx)) {
      if (ctx.ErrorCount() == errors) Expected(expected, j, ctx);
      return false;
    }
  }
  // Copied only after every element was accepted, so [1, "x"] does not leave a half-changed
  // vector.
  for (int i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

bool ReadLayerMask(const nlohmann::json& j, LayerMask& out, FieldReadContext& ctx) {
  static const char* expected = "a layer mask (a number or a list of layer names)";
  if (j.is_number_integer()) {
    // Masks are 32 bits; tools write "everything" as -1.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= 0xFFFFFFFFull
                          : j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min();
    if (!fits) {
      ctx.Fail("number " + JsonSnippet(j) + " is out of range for a layer mask");
      return false;
    }
    // A negative number goes through int32 so that its bit pattern becomes the mask: -1 gives
    // 0xFFFFFFFF, and -2 gives every layer except 0.
    out.value = j.is_number_unsigned() ? std::uint32_t(j.get<std::uint64_t>())
                                       : std::uint32_t(std::int32_t(j.get<std::int64_t>()));
    return true;
  }
  if (!j.is_array()) {
    Expected(expected, j, ctx);
    return false;
  }
  // Collected apart from `out`, so a bad element leaves the old mask in place. An empty list gives
  // 0, and repeats do no harm: [0, 3, 3] gives 1 | 8 = 9.
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& e = j[i];
    int layer = -1;
    if (e.is_string()) {
      layer = ctx.LayerByName(e.get_ref<const std::string&>());
      // This also keeps the shift below within 32 bits, whatever number the lookup returns.
      if (layer < 0 || layer > 31) {
        // Adds the element's index to the error path, so the message points at the entry and not
        // at the whole list.
        FieldReadContext::Scope scope(ctx, i);
        ctx.Fail("unknown layer name " + JsonSnippet(e));
        return false;
      }
    } else if (e.is_number_integer() && e.get<std::int64_t>() >= 0 && e.get<std::int64_t>() <= 31) {
      layer = int(e.get<std::int64_t>());
    } else {
      FieldReadContext::Scope scope(ctx, i);
      Expected("a layer name or a layer number 0-31", e, ctx);
      return false;
    }
    bits |= 1u << layer;
  }
  out.value = bits;
  return true;
}

// Yields the raw number only. The check against the enum's underlying type is made by the calling
// FieldTraits, and a number without a registered name is accepted.
bool ReadEnum(const nlohmann::json& j, const std::type_info& type, std::int64_t& out, FieldReadContext& ctx) {
  const TypeRegistry* registry = ctx.Registry();
  // With no registry, or an enum that is not registered, numbers still work and only names are
  // refused.
  const EnumType* e = registry != nullptr ? registry->FindEnum(type) : nullptr;
  const std::string& label = e != nullptr ? e->name : SimpleTypeName(type);
  if (j.is_number_integer()) {
    out = j.is_number_unsigned() ? std::int64_t(j.get<std::uint64_t>()) : j.get<std::int64_t>();
    return true;
  }
  if (j.is_string()) {
    if (e == nullptr) {
      ctx.Fail("expected a number (" + label + " has no registered names), got " + JsonSnippet(j));
      return false;
    }
    if (!e->ValueOf(j.get_ref<const std::string&>(), out)) {
      ctx.Fail("unknown " + label + " value " + JsonSnippet(j));
      return false;
    }
    return true;
  }
  ctx.Fail("expected a " + label + " name or number, got " + JsonSnippet(j));
  return false;
}

// JSON has no literal for NaN or the infinities, so they are written as the strings ReadNumber
// recognises.
nlohmann::json WriteFloat(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

nlohmann::json WriteFloat(float value) {
  if (!std::isfinite(value)) return WriteFloat(double(value));
  // The shortest decimal that reads back as this float, so files say 0.1 and not 0.10000000149011612.
  double shortest = 0.0;
  if (ParseDouble(FormatFloat(value), shortest)) return shortest;
  // The widened value reads back as the same float too, only with more digits in the file.
  return double(value);
}

nlohmann::json WriteEnum(const std::type_info& type, std::int64_t value, FieldWriteContext& ctx) {
  const TypeRegistry* registry = ctx.Registry();
  const EnumType* e = registry != nullptr ? registry->FindEnum(type) : nullptr;
  if (e != nullptr)
    if (const std::string* name = e->NameOf(value)) return *name;
  // A value without a name is written as a number, which ReadEnum also accepts.
  return value;
}

// Checks the container only. The vector reader goes through the elements itself, and a bad element
// does not make the list fail.
bool ReadListStart(const nlohmann::json& j, FieldReadContext& ctx) {
  if (j.is_array()) return true;
  Expected("a list", j, ctx);
  return false;
}

}  // namespace engine::detail
