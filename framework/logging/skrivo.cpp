/*
 * Sends log lines to the engine log and then to listeners, with the mute flag and both events held
 * in one SkrivoState. State() finds that object through the current Engine, or falls back to a
 * static one when there is none. Both Log overloads check the flag, build a line, write it and
 * then invoke the log event. Error ignores the flag and reports to analytics between the engine
 * log and the listeners.
 */
#include "framework/logging/skrivo.h"

#include <string>

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/platform/analytics.h"
#include "engine/platform/json.h"

namespace game {

namespace {

/// Skrivo's flag and events, made with each Engine.
struct SkrivoState {
  bool muteNonErrors = false;
  Delegate<const std::string&> logEvent{"Skrivo.LogEvent"};
  Delegate<const std::string&> errorEvent{"Skrivo.ErrorEvent"};
};

// The fallback and an Engine's state are separate objects, so a flag set or a listener added
// before the Engine exists does not carry over to it.
SkrivoState& State() {
  if (engine::Engine* engine = engine::Engine::CurrentOrNull()) return engine->Service<SkrivoState>();
  static SkrivoState beforeAnyEngine;   // lines logged while no Engine exists
  return beforeAnyEngine;
}

// The frame count is read only when an Engine exists; before that the stamp is 0.
std::string FrameStamp() {
  return std::to_string(engine::Engine::CurrentOrNull() != nullptr ? engine::Time::frameCount() : 0);
}

}  // namespace

bool Skrivo::MuteNonErrors() { return State().muteNonErrors; }
void Skrivo::SetMuteNonErrors(bool mute) { State().muteNonErrors = mute; }
Delegate<const std::string&>& Skrivo::LogEvent() { return State().logEvent; }
Delegate<const std::string&>& Skrivo::ErrorEvent() { return State().errorEvent; }

void Skrivo::Log(std::string_view message) {
  SkrivoState& state = State();
  if (state.muteNonErrors) return;
  const std::string line(message);
  engine::Log::Info(line);
  state.logEvent.Invoke(line);
}

void Skrivo::Log(std::string_view sender, std::string_view message) {
  SkrivoState& state = State();
  // Tested before the line is built, so a muted call does no formatting. Unmuted, sender "Shop"
  // and message "open" at frame 42 give "42 Shop: open".
  if (state.muteNonErrors) return;
  const std::string line = FrameStamp() + " " + std::string(sender) + ": " + std::string(message);
  engine::Log::Info(line);
  state.logEvent.Invoke(line);
}

void Skrivo::Error(std::string_view className, std::string_view errorMessage) {
  // Without this case two empty arguments would produce the bare line ": " and an analytics event
  // with no detail.
  if (className.empty() && errorMessage.empty()) {
    engine::Log::Error(FrameStamp() + " Cannot log error properly. Missing error to log.");
    return;
  }
  const std::string line = std::string(className) + ": " + std::string(errorMessage);
  engine::Log::Error(line);

  engine::platform::json::Json data = engine::platform::json::Json::object();
  if (!className.empty()) data["class"] = std::string(className);
  if (!errorMessage.empty()) data["message"] = std::string(errorMessage);
  const std::string& version = engine::Application::version();
  // An empty version is sent as the text "NULL", so the event has a non-empty version field either
  // way.
  data["version"] = version.empty() ? std::string("NULL") : version;
  engine::platform::Analytics::CustomEvent("error", data);

  SkrivoState& state = State();
  state.errorEvent.Invoke(line);
  state.logEvent.Invoke(line);
}

}  // namespace game
