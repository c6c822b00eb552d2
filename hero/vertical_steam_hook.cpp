/*
 * Stores a replaceable callback as an engine service and runs it on each query, so the answer is
 * never cached.
 */
#include "hero/vertical_steam_hook.h"

#include "engine/core/engine.h"

namespace game {

VerticalSteamHook& VerticalSteamHook::Slot() { return engine::Engine::Current().Service<VerticalSteamHook>(); }

void VerticalSteamHook::Fill(Query query) { Slot().m_query = std::move(query); }

bool VerticalSteamHook::isAffectingQuib() {
  const Query& query = Slot().m_query;
  return query ? query() : false;
}

}  // namespace game
