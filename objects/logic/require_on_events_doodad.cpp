/*
 * Keeps one on/off flag per pair of ids and raises an id when the AND of the flags changes. OnInit
 * turns the pairs into two maps from id to pair index and sizes the tracker to match; OnIdEvent
 * looks an arriving id up, sets the flag and compares allOn() before and after. The pairs are
 * copied at OnInit, so later edits to them need another OnInit, while the announced ids are read
 * from the parameter at each event.
 */
#include "objects/logic/require_on_events_doodad.h"

#include <algorithm>
#include <typeindex>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/logic/level_logic.h"

namespace game {

void RequireOnEventsDoodadParameter::Fields(engine::FieldSink& f) {
  f.Add("m_onOffStrings", m_onOffStrings);
  f.Add("m_announceAllOnEventId", m_announceAllOnEventId);
  f.Add("m_announceAnyOffEventId", m_announceAnyOffEventId);
}

std::optional<DoodadParameterTypes> RequireOnEventsDoodad::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(),
                                        std::type_index(typeid(RequireOnEventsDoodadParameter)));
}

void RequireOnEventsDoodad::OnEnable() {
  // The flag keeps a repeated OnEnable from registering the handler twice.
  if (!m_listening) EventBus::instance().AddListener<IdEvent>(*this, &RequireOnEventsDoodad::OnIdEvent);
  m_listening = true;
}

void RequireOnEventsDoodad::OnDisable() {
  // Ids raised while disabled are missed, and the tracker keeps its flags as they were until the
  // next event heard.
  if (m_listening) EventBus::instance().RemoveListener<IdEvent>(*this, &RequireOnEventsDoodad::OnIdEvent);
  m_listening = false;
}

void RequireOnEventsDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Clearing first lets OnInit run again from scratch; if no parameter is found, the empty tracker
  // makes OnIdEvent ignore events.
  m_onEventDictionary.clear();
  m_offEventDictionary.clear();
  m_onOffTracker.reset();
  m_param = engine::Ref<RequireOnEventsDoodadParameter>(GetParameter<RequireOnEventsDoodadParameter>());
  if (!m_param) return;
  const std::vector<OnOffStrings>& pairs = m_param.Get()->m_onOffStrings;
  // With no pairs allOn() is true from the start, so before and after never differ and nothing is
  // announced.
  m_onOffTracker = std::vector<bool>(pairs.size(), false);
  // Repeated ids would rewire the gate silently (a second pair stealing the first one's input), so the
  // first mapping stays and the data error is named.
  auto map = [this](std::unordered_map<std::string, std::size_t>& into, const std::string& id, std::size_t i) {
    if (!into.emplace(id, i).second) {
      engine::Log::Error("RequireOnEventsDoodad '" + Object().Name() + "' lists the id '" + id +
                             "' in more than one pair; the first pair keeps it.",
                         &Object());
    }
  };
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // A skipped pair still owns slot i, which keeps the indices in step with the list and stays
    // false; its off id is not mapped either.
    if (!IsId(pairs[i].onEventId)) continue;
    map(m_onEventDictionary, pairs[i].onEventId, i);
    if (IsId(pairs[i].offEventId)) map(m_offEventDictionary, pairs[i].offEventId, i);
  }
}

bool RequireOnEventsDoodad::allOn() const {
  if (!m_onOffTracker) return false;
  return std::all_of(m_onOffTracker->begin(), m_onOffTracker->end(), [](bool on) { return on; });
}

void RequireOnEventsDoodad::OnIdEvent(const IdEvent& e) {
  const RequireOnEventsDoodadParameter* param = m_param.Get();
  if (!m_onOffTracker || param == nullptr) return;
  const bool before = allOn();
  // The on map is asked first, so an id found in both maps only ever switches a pair on.
  if (auto on = m_onEventDictionary.find(e.eventId()); on != m_onEventDictionary.end()) {
    (*m_onOffTracker)[on->second] = true;
  } else if (auto off = m_offEventDictionary.find(e.eventId()); off != m_offEventDictionary.end()) {
    (*m_onOffTracker)[off->second] = false;
  }
  const bool after = allOn();
  // With flags {true, false}, the second pair's on id takes allOn() from false to true and
  // announces; the same id again finds true on both sides and stays silent.
  if (before && !after && IsId(param->m_announceAnyOffEventId)) {
    engine::Log::Info(RealTimeText() + " Any off! Announcing " + param->m_announceAnyOffEventId);
    RaiseId(param->m_announceAnyOffEventId);
  } else if (!before && after && IsId(param->m_announceAllOnEventId)) {
    engine::Log::Info(RealTimeText() + " All on! Announcing " + param->m_announceAllOnEventId);
    RaiseId(param->m_announceAllOnEventId);
  }
}

}  // namespace game
