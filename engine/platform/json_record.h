#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/platform/json.h"

/// Plain records (save records, table rows, text assets) to and from ordered JSON through their
/// `void Fields(engine::FieldSink&)`: member names are the field names, written in declaration order.
namespace engine::platform::json {

/// Fills `record` from a JSON object with the core's field reader: a missing member keeps the C++
/// default, a wrong type logs "<source>: <field>: expected ..." and keeps the default, an unknown member
/// is warned about. False (record untouched, error logged) when `value` is not an object.
template <class T>
bool ReadRecord(const Json& value, T& record, std::string_view source) {
  FieldReadContext ctx{std::string(source)};
  return engine::ReadRecord(nlohmann::json(value), record, ctx);
}

/// The sink behind WriteRecord: each field as the core writes it, appended in declaration order.
class OrderedRecordWriter final : public FieldSink {
public:
  void Field(std::string_view name, void* value, const FieldKind& kind) override {
    m_out[std::string(name)] = Json(kind.write(value, m_ctx));
  }
  Json& Result() { return m_out; }

private:
  FieldWriteContext m_ctx;
  Json m_out = Json::object();
};

/// Every field of `record` as an ordered object, ready for Write. Nested records keep the core
/// writer's member order.
template <class T>
Json WriteRecord(T& record) {
  OrderedRecordWriter writer;
  record.Fields(writer);
  return std::move(writer.Result());
}

}  // namespace engine::platform::json
