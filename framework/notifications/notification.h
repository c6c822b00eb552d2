#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/camera.h"

namespace game {

/// What a notification's body or a property holds: none, a bool, a number, a text, a camera or another
/// component (both held weakly).
class NotificationValue {
public:
  using Variant = std::variant<std::monostate, bool, double, std::string, engine::Ref<engine::Camera>,
                               engine::Ref<engine::Component>>;

  NotificationValue() = default;
  NotificationValue(std::nullptr_t) {}
  NotificationValue(bool v) : m_value(v) {}
  NotificationValue(int v) : m_value(static_cast<double>(v)) {}
  NotificationValue(float v) : m_value(static_cast<double>(v)) {}
  NotificationValue(double v) : m_value(v) {}
  NotificationValue(const char* v) : m_value(std::string(v)) {}
  NotificationValue(std::string v) : m_value(std::move(v)) {}
  NotificationValue(engine::Ref<engine::Camera> v) : m_value(std::move(v)) {}
  NotificationValue(engine::Ref<engine::Component> v) : m_value(std::move(v)) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(m_value); }
  const Variant& Get() const { return m_value; }
  /// The text form: "" for none, "True"/"False", the shortest number text, the text itself, or the name of
  /// a component's object ("null" once it is gone).
  std::string ToString() const;

private:
  Variant m_value;
};

/// A message of the name-keyed notification bus: a name (lower-cased by the constructors), an optional body
/// and named properties in the order they were first set.
class Notification {
public:
  explicit Notification(std::string_view type);
  Notification(std::string_view type, NotificationValue body);

  const std::string& type() const { return m_type; }
  /// Stores `type` unchanged (not lower-cased).
  void SetType(std::string type) { m_type = std::move(type); }
  const NotificationValue& body() const { return m_body; }
  void SetBody(NotificationValue body) { m_body = std::move(body); }

  /// The body as a bool: none is false, a bool itself, a number whether it is non-zero, the texts "true" and
  /// "false" in any letter case their value. Anything else logs a warning naming the notification and
  /// reads false.
  bool bodyAsBool() const;

  /// Stores or replaces a property; returns this notification.
  Notification& Set(const std::string& key, NotificationValue value);
  std::vector<std::string> propertyNames() const;
  /// True and the value when `key` holds a T (one of NotificationValue's kinds); false and none otherwise,
  /// also for a property holding none.
  template <class T>
  bool TryGet(std::string_view key, std::optional<T>& out) const {
    out.reset();
    for (const auto& [name, value] : m_properties)
      if (name == key) {
        if (const T* v = std::get_if<T>(&value.Get())) out = *v;
        return out.has_value();
      }
    return false;
  }

  /// "Notification[type: <type>, body: <body text>]".
  std::string ToString() const;

private:
  std::string m_type;
  NotificationValue m_body;
  std::vector<std::pair<std::string, NotificationValue>> m_properties;
};

/// The framework's two application-wide notification names.
struct AppNotifications {
  /// Sent by a scene presenter once it has taken control, with the body false.
  static constexpr const char* LOADING = "loading";
  /// Sent by the screen-overlay camera at its first frame, with its camera as the body.
  static constexpr const char* BECOME_TOP_CAMERA = "becometopcamera";
};

}  // namespace game
