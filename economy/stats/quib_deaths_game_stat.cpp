/*
 * Counts the hero's deaths heard on the event bus, by room and in total. Start subscribes with a
 * fresh room tally, each death updates the counts and sends the new text to StatChanged, and Stop
 * unsubscribes.
 */
#include "economy/stats/quib_deaths_game_stat.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "world/rooms/pixel_room.h"

namespace game {

QuibDeathsGameStat::~QuibDeathsGameStat() {
  // The guard keeps destruction of a stopped tally from logging Stop's warning.
  if (m_running) Stop();
}

void QuibDeathsGameStat::Start() {
  if (m_running) {
    engine::Log::Warning(RealTimeText() + " QuibDeathsGameStat is already running.");
    return;
  }
  deadlyRooms.emplace();
  EventBus::instance().AddListener<QuibDeathEvent>(*this, &QuibDeathsGameStat::OnQuibDeath);
  m_running = true;
}

void QuibDeathsGameStat::Stop() {
  if (!m_running) {
    engine::Log::Warning(RealTimeText() + " Stopping QuibDeathsGameStat even though it was not running.");
  }
  EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &QuibDeathsGameStat::OnQuibDeath);
  m_running = false;
}

void QuibDeathsGameStat::OnQuibDeath(const QuibDeathEvent& e) {
  // Counted before the room is looked at, so a death without a room still shows in the total, and
  // the total can exceed the sum of the rooms.
  ++m_totalDeaths;
  const PixelRoom* room = e.deadlyRoom().Get();
  if (deadlyRooms && room != nullptr) {
    // Rooms with the same text form share one count.
    ++(*deadlyRooms)[room->ToString()];
  } else {
    engine::Log::Warning(RealTimeText() + " We're getting some null dead event data.");
  }
  StatChanged.Invoke(statString());
}

std::string QuibDeathsGameStat::statString() const {
  std::string text;
  if (deadlyRooms) {
    for (const auto& [room, count] : *deadlyRooms) text += "Deaths in " + room + ": " + std::to_string(count) + "\n";
  }
  return text + "Total Quib deaths: " + std::to_string(m_totalDeaths);
}

}  // namespace game
