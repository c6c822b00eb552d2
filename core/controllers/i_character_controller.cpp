#include "core/controllers/i_character_controller.h"

#include <algorithm>

namespace game {

int HitControllerEventList::Subscribe(HitControllerHandler handler) {
  const int token = m_nextToken++;
  m_entries.push_back({token, std::move(handler)});
  return token;
}

void HitControllerEventList::Unsubscribe(int token) {
  std::erase_if(m_entries, [token](const Entry& e) { return e.token == token; });
}

void HitControllerEventList::Raise(ICharacterController& other) {
  // A copy, so a listener may unsubscribe (or subscribe) while the event runs.
  const std::vector<Entry> entries = m_entries;
  for (const Entry& e : entries)
    if (e.handler) e.handler(other);
}

}  // namespace game
