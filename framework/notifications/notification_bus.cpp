/*
 * Keeps one handler list for each lower-cased name and passes notifications to the matching list.
 * Adding and removing handlers go through ListFor, which creates a missing list; sending and the
 * two queries only look names up.
 */
#include "framework/notifications/notification_bus.h"

#include "engine/core/engine.h"
#include "engine/core/util/ascii_lower.h"

namespace game {

NotificationBus& NotificationBus::instance() { return engine::Engine::Current().Service<NotificationBus>(); }

NotificationBus::Handlers& NotificationBus::ListFor(std::string_view type) {
  // The list is built only for a new name; an existing one keeps its handlers.
  return m_handlersByNotificationType.try_emplace(engine::AsciiLower(type), "notification").first->second;
}

void NotificationBus::Send(std::string_view type, NotificationValue body) { Send(Notification(type, std::move(body))); }

void NotificationBus::SendWith(std::string_view type, const Properties& properties) {
  Notification n(type);
  for (const auto& [key, value] : properties) n.Set(key, value);
  Send(n);
}

void NotificationBus::Send(const Notification& notification) {
  // The type is used as it stands, so one stored through SetType must already be lower case to
  // match.
  auto it = m_handlersByNotificationType.find(notification.type());
  if (it == m_handlersByNotificationType.end()) return;
  it->second.InvokeAs("notification '" + notification.type() + "'", notification);
}

std::size_t NotificationBus::HandlerCount(std::string_view type) const {
  auto it = m_handlersByNotificationType.find(engine::AsciiLower(type));
  return it == m_handlersByNotificationType.end() ? 0 : it->second.Count();
}

bool NotificationBus::HasList(std::string_view type) const {
  // Tells an empty list from none: removing from an unknown name leaves HandlerCount at 0 but
  // makes this true.
  return m_handlersByNotificationType.count(engine::AsciiLower(type)) != 0;
}

}  // namespace game
