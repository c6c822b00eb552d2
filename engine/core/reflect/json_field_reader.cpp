/*
 * Fills a record from a JSON object: the record's Fields function asks for each name in turn, and
 * only after that walk can Finish tell which keys were never asked for.
 */
#include "engine/core/reflect/json_field_reader.h"

#include <algorithm>

namespace engine {

void JsonFieldReader::Field(std::string_view name, void* value, const FieldKind& kind) {
  // Noted even if the key is absent or its value is refused, so a wrong value is not also warned
  // about as unknown.
  m_taken.emplace_back(name);
  const auto it = m_object.find(name);
  if (it == m_object.end()) return;
  FieldReadContext::Scope scope(m_ctx, name);
  kind.read(*it, value, m_ctx);
}

void JsonFieldReader::Finish() {
  for (auto it = m_object.begin(); it != m_object.end(); ++it) {
    if (std::find(m_taken.begin(), m_taken.end(), it.key()) != m_taken.end()) continue;
    FieldReadContext::Scope scope(m_ctx, it.key());
    m_ctx.Warn("unknown field; ignored");
  }
}

namespace detail {

bool ReadRecord(const nlohmann::json& j, void* record, VisitFieldsFn visit, FieldReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Fail("expected an object, got " + JsonSnippet(j));
    return false;
  }
  JsonFieldReader reader(j, ctx);
  visit(record, reader);
  reader.Finish();
  return true;
}

}  // namespace detail

}  // namespace engine
