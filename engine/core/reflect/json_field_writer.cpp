/*
 * Builds a JSON object from a record by having its Fields function hand each field to a writer,
 * which stores the converted value under the field's name.
 */
#include "engine/core/reflect/json_field_writer.h"

#include <string>

namespace engine {

void JsonFieldWriter::Field(std::string_view name, void* value, const FieldKind& kind) {
  m_out[std::string(name)] = kind.write(value, m_ctx);
}

namespace detail {

nlohmann::json WriteRecord(void* record, VisitFieldsFn visit, FieldWriteContext& ctx) {
  JsonFieldWriter writer(ctx);
  visit(record, writer);
  // Result() returns a reference, so without the move the whole tree would be copied.
  return std::move(writer.Result());
}

}  // namespace detail

}  // namespace engine
