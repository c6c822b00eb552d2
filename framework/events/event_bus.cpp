#include "framework/events/event_bus.h"

#include "engine/core/engine.h"

namespace game {

EventBus& EventBus::instance() { return engine::Engine::Current().Service<EventBus>(); }

void EventBus::Raise(const PixelEvent* e) {
  if (e == nullptr) return;
  auto it = m_delegateDictionary.find(std::type_index(typeid(*e)));
  if (it == m_delegateDictionary.end()) return;
  // The delegate dispatches over its own snapshot, so a listener may add, remove or even empty this entry.
  it->second.InvokeAs(DispatchName(typeid(*e)), *e);
}

}  // namespace game
