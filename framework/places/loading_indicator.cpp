/*
 * Keeps one indicator and one listening flag per engine, and forwards the static calls to that
 * indicator. Starting subscribes the state to the LOADING notification; from then on each
 * notification's boolean body goes to ShowLoadingIndicator. Stopping removes that subscription and
 * then stops the indicator.
 */
#include "framework/places/loading_indicator.h"

#include "engine/core/engine.h"
#include "framework/events/delegate.h"
#include "framework/notifications/notification.h"
#include "framework/notifications/notification_bus.h"

namespace game {

namespace {

/// Per-engine state, like the notification bus it listens to, so neither outlives the other's engine.
struct LoadingIndicatorState : Trackable {
  std::shared_ptr<LoadingIndicatorSpi> impl;
  bool listening = false;
  void OnLoading(const Notification& n) { LoadingIndicator::ShowLoadingIndicator(n.bodyAsBool()); }
};

LoadingIndicatorState& State() { return engine::Engine::Current().Service<LoadingIndicatorState>(); }

}  // namespace

LoadingIndicatorSpi& LoadingIndicator::impl() {
  LoadingIndicatorState& s = State();
  if (!s.impl) s.impl = std::make_shared<StubLoadingIndicator>();
  return *s.impl;
}

// Null brings the stub back on the next impl() call. The subscription is not touched: OnLoading
// looks the indicator up for each notification, so a replacement receives the next one.
void LoadingIndicator::SetImpl(std::shared_ptr<LoadingIndicatorSpi> impl) { State().impl = std::move(impl); }

void LoadingIndicator::StartService() {
  LoadingIndicatorState& s = State();
  // Guards the subscription only: a second start adds no second handler, yet the indicator's own
  // StartService still runs.
  if (!s.listening) {
    NotificationBus::AddHandler(AppNotifications::LOADING, s, &LoadingIndicatorState::OnLoading);
    s.listening = true;
  }
  impl().StartService();
}

void LoadingIndicator::StopService() {
  LoadingIndicatorState& s = State();
  if (s.listening) {
    NotificationBus::RemoveHandler(AppNotifications::LOADING, s, &LoadingIndicatorState::OnLoading);
    s.listening = false;
  }
  impl().StopService();
}

bool LoadingIndicator::IsListening() { return State().listening; }

}  // namespace game
