#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::fsm {

/// An interned event name. Graphs, actions and code name events by text; the runtime compares the
/// interned numbers, so matching a transition or a queued event is an integer compare.
/// Id 0 is the empty name ("no event"); "FINISHED" always has the same id.
class EventName {
public:
  constexpr EventName() = default;
  EventName(std::string_view name);   // interns; implicit so "walk" can be passed where a name is wanted
  EventName(const char* name) : EventName(std::string_view(name)) {}
  EventName(const std::string& name) : EventName(std::string_view(name)) {}

  static EventName FromId(std::uint32_t id) { EventName e; e.m_id = id; return e; }
  /// The runtime's own event, taken when every action of a state has finished.
  static EventName Finished();

  std::uint32_t Id() const { return m_id; }
  bool IsEmpty() const { return m_id == 0; }
  const std::string& Name() const;

  bool operator==(const EventName&) const = default;

private:
  std::uint32_t m_id = 0;
};

}  // namespace engine::fsm
