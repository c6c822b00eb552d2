#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"

namespace engine {

/// The sink that writes every field into a JSON object in the form the reader takes back, so a value
/// read, written and read again is the same value. Used for round trips and by tools.
class JsonFieldWriter final : public FieldSink {
public:
  explicit JsonFieldWriter(FieldWriteContext& ctx) : m_ctx(ctx) {}

  void Field(std::string_view name, void* value, const FieldKind& kind) override;
  /// The object written so far.
  nlohmann::json& Result() { return m_out; }

private:
  FieldWriteContext& m_ctx;
  nlohmann::json m_out = nlohmann::json::object();
};

/// Every field of `record` as a JSON object.
template <class T>
nlohmann::json WriteRecord(T& record, FieldWriteContext& ctx) {
  return detail::WriteRecord(&record, &detail::VisitRecord<T>, ctx);
}
template <class T>
nlohmann::json WriteRecord(T& record) {
  FieldWriteContext ctx;
  return WriteRecord(record, ctx);
}

}  // namespace engine
