#pragma once

#include <string>
#include <type_traits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/events/delegate.h"
#include "framework/notifications/notification.h"

namespace game {

/// The name-keyed bus beside the EventBus: handlers subscribe to a notification name (matched without
/// regard to letter case) and are called with each notification of that name. One bus per Engine.
///
/// Unlike the EventBus it refuses a second subscription of the same target and method, and Remove takes
/// the first occurrence. Dispatch follows the same rules: a snapshot of the list, dead targets skipped,
/// a throwing handler logged with the notification name while the others still run.
class NotificationBus {
public:
  using Properties = std::vector<std::pair<std::string, NotificationValue>>;

  NotificationBus() = default;
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  static NotificationBus& instance();

  /// False, and nothing added, when this target and method already handle `type`.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  bool Add(std::string_view type, Target& target, void (C::*method)(const Notification&)) {
    return ListFor(type).AddUnique(target, method);
  }
  /// Removes the first occurrence; true when one was removed. An unknown name gets an empty list.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  bool Remove(std::string_view type, Target& target, void (C::*method)(const Notification&)) {
    Handlers& list = ListFor(type);
    return list.RemoveFirst(Handlers::KeyOf(target, method));
  }

  void Send(std::string_view type, NotificationValue body = {});
  /// Sets each pair in order (a later pair of the same key wins) and dispatches.
  void SendWith(std::string_view type, const Properties& properties);
  void Send(const Notification& notification);

  // The static forms, on the current Engine's bus.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  static bool AddHandler(std::string_view type, Target& target, void (C::*method)(const Notification&)) {
    return instance().Add(type, target, method);
  }
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  static bool RemoveHandler(std::string_view type, Target& target, void (C::*method)(const Notification&)) {
    return instance().Remove(type, target, method);
  }
  static void SendWithBody(std::string_view type, NotificationValue body) { instance().Send(type, std::move(body)); }
  static void SendWithParams(std::string_view type, const Properties& properties) { instance().SendWith(type, properties); }
  static void SendNotification(const Notification& notification) { instance().Send(notification); }

  /// Live handlers of a name (diagnostics and tests).
  std::size_t HandlerCount(std::string_view type) const;
  bool HasList(std::string_view type) const;

private:
  using Handlers = Delegate<const Notification&>;
  Handlers& ListFor(std::string_view type);

  std::unordered_map<std::string, Handlers> m_handlersByNotificationType;
};

}  // namespace game
