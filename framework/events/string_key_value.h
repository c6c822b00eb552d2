#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A key and a text value, set in scenes and carried by KeyValueEvent.
class StringKeyValue {
public:
  StringKeyValue() = default;
  StringKeyValue(std::string key, std::string value) : m_key(std::move(key)), m_value(std::move(value)) {}
  void Fields(engine::FieldSink& f);

  const std::string& Key() const { return m_key; }
  const std::string& Value() const { return m_value; }

  /// Reads "(x, y)": every "(", ")" and white space is removed, the rest must split at "," into exactly two
  /// numbers (read locale-free). Otherwise throws std::invalid_argument with the cleaned text followed by
  /// " is not parsable as a Vector2.".
  static engine::Vec2 GetVector2(std::string_view text);

private:
  std::string m_key;
  std::string m_value;
};

/// A key and a colour, set in scenes.
class StringKeyColorValue {
public:
  StringKeyColorValue() = default;
  StringKeyColorValue(std::string key, engine::Color value) : m_key(std::move(key)), m_value(value) {}
  void Fields(engine::FieldSink& f);

  const std::string& Key() const { return m_key; }
  const engine::Color& Value() const { return m_value; }

private:
  std::string m_key;
  engine::Color m_value;
};

/// A key and a 2D vector, set in scenes; key "" and (0, 0) by default.
class StringKeyVector2Value {
public:
  StringKeyVector2Value() = default;
  StringKeyVector2Value(std::string key, float x, float y) : m_key(std::move(key)), m_value(x, y) {}
  void Fields(engine::FieldSink& f);

  const std::string& Key() const { return m_key; }
  const engine::Vec2& Value() const { return m_value; }

private:
  std::string m_key;
  engine::Vec2 m_value{0.0f, 0.0f};
};

}  // namespace game
