#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_text.h"

namespace engine {

/// The sink that fills fields from one JSON object: each Add takes the member of that name, if present.
/// A member left out keeps the C++ default; a wrong value is an error at "<path>.<name>" and keeps the
/// default; Finish() warns about members no field took ("unknown field; ignored").
class JsonFieldReader final : public FieldSink {
public:
  /// `object` must be a JSON object; `ctx`'s path is where it is (e.g. "objects[2].components[0].fields").
  JsonFieldReader(const nlohmann::json& object, FieldReadContext& ctx) : m_object(object), m_ctx(ctx) {}

  void Field(std::string_view name, void* value, const FieldKind& kind) override;
  void Finish();

private:
  const nlohmann::json& m_object;
  FieldReadContext& m_ctx;
  std::vector<std::string> m_taken;
};

/// Reads any plain record with a Fields function from a JSON object, reporting problems through `ctx`
/// like scene files do. False, with an error, when `json` is not an object (the record is untouched).
template <class T>
bool ReadRecord(const nlohmann::json& json, T& record, FieldReadContext& ctx) {
  return detail::ReadRecord(json, &record, &detail::VisitRecord<T>, ctx);
}

/// Parses `text` and reads it into `record`; `source` names the text in every error line
/// ("data/resources/Tables/levels.json"). False for invalid JSON or a non-object (record untouched);
/// field problems are logged and leave those fields at their defaults, and still return true.
template <class T>
bool ReadRecordJson(std::string_view text, T& record, std::string source) {
  FieldReadContext ctx(std::move(source));
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  return json.has_value() && ReadRecord(*json, record, ctx);
}

}  // namespace engine
