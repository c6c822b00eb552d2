/*
 * Turns the configured key name into a key code once in Awake, then polls that code in Update and
 * raises an IdEvent on the event bus.
 */
#include "devtools/cheats/announce_event_id_on_key_code.h"

#include <optional>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"

namespace game {

void AnnounceEventIdOnKeyCode::Fields(engine::FieldSink& f) {
  f.Add("m_keyToPress", m_keyToPress);
  f.Add("m_eventIdToAnnounce", m_eventIdToAnnounce);
}

void AnnounceEventIdOnKeyCode::Awake() {
  if (const std::optional<engine::KeyCode> key = engine::KeyFromName(m_keyToPress)) {
    m_key = *key;
    return;
  }
  engine::Log::Error("AnnounceEventIdOnKeyCode: m_keyToPress '" + m_keyToPress + "' is no key name; Period is used",
                     &Object());
}

void AnnounceEventIdOnKeyCode::Update() {
  // GetKeyDown reports the press and not the hold, so one press announces once. An empty id
  // announces nothing.
  if (engine::Input::GetKeyDown(m_key) && !m_eventIdToAnnounce.empty())
    EventBus::instance().Raise(IdEvent(m_eventIdToAnnounce));
}

}  // namespace game
