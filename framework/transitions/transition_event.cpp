/*
 * Stores handlers in connection order and lets them change the list during a raise. Removal only
 * marks a slot dead; Compact erases dead slots once no raise is active.
 */
#include "framework/transitions/transition_event.h"

#include <algorithm>

namespace game {

TransitionEvent::Id TransitionEvent::Add(Handler handler) {
  if (!handler) return 0;
  // Ids grow from 1, so slots stay sorted by id and 0 can mean no handler.
  const Id id = m_nextId++;
  m_slots.push_back(Slot{id, std::move(handler), true});
  return id;
}

void TransitionEvent::Remove(Id id) {
  for (Slot& s : m_slots) {
    if (s.id == id && s.alive) {
      s.alive = false;
      m_dirty = true;
    }
  }
  Compact();
}

std::size_t TransitionEvent::Count() const {
  return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.alive; }));
}

void TransitionEvent::Raise(Transition& sender) {
  struct Depth {
    TransitionEvent& e;
    explicit Depth(TransitionEvent& ev) : e(ev) { ++e.m_raiseDepth; }
    // Runs even when a handler throws. It still touches the event, so the event's owner must
    // outlive the raise.
    ~Depth() {
      --e.m_raiseDepth;
      e.Compact();
    }
  } depth(*this);
  // With ids 1 to 3 connected this is 4; a handler added during the raise gets 4 and waits for the
  // next one.
  const Id end = m_nextId;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].id >= end) break;
    if (!m_slots[i].alive) continue;
    m_slots[i].handler(sender);   // slots are only erased outside a raise, so the reference stays valid
  }
}

void TransitionEvent::Compact() {
  if (m_raiseDepth != 0 || !m_dirty) return;
  m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return !s.alive; }), m_slots.end());
  m_dirty = false;
}

}  // namespace game
