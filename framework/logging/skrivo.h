#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/util/type_name.h"
#include "framework/events/delegate.h"

namespace game {

/// The game's logging facade over the engine log: frame-stamped lines naming the sender, errors reported
/// also as the analytics event "error", and events an on-screen console listens to. Its mute flag and
/// events are kept per Engine. Main thread.
class Skrivo {
public:
  /// When set, Log writes nothing and calls no listener; Error is never muted. False at start.
  static bool MuteNonErrors();
  static void SetMuteNonErrors(bool mute);

  /// Called with every line Log or Error writes.
  static Delegate<const std::string&>& LogEvent();
  /// Called with every line Error writes, before LogEvent.
  static Delegate<const std::string&>& ErrorEvent();

  /// An information line, unless muted.
  static void Log(std::string_view message);
  /// frame count + " " + sender + ": " + message, unless muted.
  static void Log(std::string_view sender, std::string_view message);
  /// The sender is named by the full type name of its class ("null" for none).
  template <class S>
    requires(!std::is_same_v<std::remove_cv_t<S>, char>)
  static void Log(const S* sender, std::string_view message) {
    if (sender == nullptr) Log(std::string_view("null"), message);
    else Log(std::string_view(engine::FullTypeNameOf(*sender)), message);
  }
  static void Log(std::nullptr_t, std::string_view message) { Log(std::string_view("null"), message); }

  /// className + ": " + message as an error line, the analytics event "error" with "class", "message" (each
  /// when not empty) and "version", then ErrorEvent and LogEvent. Both empty: one error line saying so, and
  /// nothing else.
  static void Error(std::string_view className, std::string_view errorMessage);
};

}  // namespace game
