/*
 * Lists the fields of three key-value records for the engine and parses a vector from text.
 * GetVector2 strips the text, splits it at commas and has ParsePart read both halves; a part that
 * fails ends in its exception.
 */
#include "framework/events/string_key_value.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/core/reflect/field_sink.h"

namespace game {

namespace {
// The whole part must be one number: "1.5x" fails because parsing stops before the end, and a lone
// "+" leaves nothing to read.
bool ParsePart(std::string_view part, float& out) {
  if (part.empty()) return false;
  const char* first = part.data();
  const char* last = part.data() + part.size();
  if (*first == '+') ++first;   // "+1" reads as 1, as a number written by hand may be
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}
}  // namespace

void StringKeyValue::Fields(engine::FieldSink& f) {
  f.Add("m_key", m_key);
  f.Add("m_value", m_value);
}

void StringKeyColorValue::Fields(engine::FieldSink& f) {
  f.Add("m_key", m_key);
  f.Add("m_value", m_value);
}

void StringKeyVector2Value::Fields(engine::FieldSink& f) {
  f.Add("m_key", m_key);
  f.Add("m_value", m_value);
}

engine::Vec2 StringKeyValue::GetVector2(std::string_view text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (char c : text)
    if (c != '(' && c != ')' && !std::isspace(static_cast<unsigned char>(c))) cleaned.push_back(c);

  // The parts are views into cleaned, which must stay unchanged until they are parsed. "1,2,"
  // yields a third, empty part and is rejected.
  std::vector<std::string_view> parts;
  std::string_view rest(cleaned);
  for (;;) {
    const std::size_t comma = rest.find(',');
    parts.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  engine::Vec2 v;
  if (parts.size() != 2 || !ParsePart(parts[0], v.x) || !ParsePart(parts[1], v.y))
    throw std::invalid_argument(cleaned + " is not parsable as a Vector2.");
  return v;
}

}  // namespace game
