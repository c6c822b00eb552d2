/*
 * Records visited places in a vector with the newest at the back, and keeps one replaceable
 * history per engine, made on first use.
 */
#include "framework/places/place_history.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace game {

namespace {

struct PlaceHistoryState {
  std::shared_ptr<PlaceHistorySpi> impl;
};

}  // namespace

void InMemPlaceHistory::PushPlace(PlacePtr place) {
  if (!place) throw std::invalid_argument("Place cannot be null");
  // Only the newest entry is compared, so pushing A, A, B, A leaves A, B, A: an immediate repeat
  // is dropped, a later return is kept.
  if (!m_history.empty() && m_history.back() && SamePlace(m_history.back().get(), place.get())) return;
  m_history.push_back(std::move(place));
}

PlacePtr InMemPlaceHistory::PopPlace() {
  if (m_history.empty()) return nullptr;
  // Moved out first because pop_back destroys the slot.
  PlacePtr newest = std::move(m_history.back());
  m_history.pop_back();
  return newest;
}

PlaceHistorySpi& PlaceHistory::impl() {
  PlaceHistoryState& state = engine::Engine::Current().Service<PlaceHistoryState>();
  if (!state.impl) state.impl = std::make_shared<InMemPlaceHistory>();
  return *state.impl;
}

void PlaceHistory::SetImpl(std::shared_ptr<PlaceHistorySpi> impl) {
  engine::Engine::Current().Service<PlaceHistoryState>().impl = std::move(impl);
}

}  // namespace game
