/*
 * Holds the values a notification carries and converts them to text or bool according to the kind
 * stored. Camera and component handles are tested when the text is made, not when the value is
 * set. Properties sit in a vector searched from the front, which keeps their order and makes each
 * lookup linear.
 */
#include "framework/notifications/notification.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/ascii_lower.h"

namespace game {

std::string NotificationValue::ToString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool v) const { return std::string(engine::FormatBool(v)); }
    std::string operator()(double v) const { return engine::FormatDouble(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const engine::Ref<engine::Camera>& v) const { return v ? v->Name() : "null"; }
    std::string operator()(const engine::Ref<engine::Component>& v) const { return v ? v->Name() : "null"; }
  };
  return std::visit(Visitor{}, m_value);
}

Notification::Notification(std::string_view type) : m_type(engine::AsciiLower(type)) {}

Notification::Notification(std::string_view type, NotificationValue body)
    : m_type(engine::AsciiLower(type)), m_body(std::move(body)) {}

bool Notification::bodyAsBool() const {
  const NotificationValue::Variant& v = m_body.Get();
  // Tested first so that a notification without a body reads false with no warning.
  if (std::holds_alternative<std::monostate>(v)) return false;
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const double* d = std::get_if<double>(&v)) return *d != 0.0;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    // Only the two words count: "TRUE" becomes "true" and gives true, but the text "1" falls
    // through to the warning and gives false, although the number 1 gives true.
    const std::string lower = engine::AsciiLower(*s);
    if (lower == "true") return true;
    if (lower == "false") return false;
  }
  engine::Log::Warning("Notification '" + m_type + "': the body '" + m_body.ToString() +
                       "' is not a bool; it reads as false");
  return false;
}

// Keys are compared exactly, letter case included, unlike the notification's type.
Notification& Notification::Set(const std::string& key, NotificationValue value) {
  for (auto& [name, stored] : m_properties)
    if (name == key) {
      // Replaced in place, so the key keeps its position: setting a, b and then a again leaves the
      // names as a, b.
      stored = std::move(value);
      return *this;
    }
  m_properties.emplace_back(key, std::move(value));
  return *this;
}

std::vector<std::string> Notification::propertyNames() const {
  std::vector<std::string> names;
  names.reserve(m_properties.size());
  for (const auto& entry : m_properties) names.push_back(entry.first);
  return names;
}

std::string Notification::ToString() const { return "Notification[type: " + m_type + ", body: " + m_body.ToString() + "]"; }

}  // namespace game
