#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/fsm/action.h"

namespace game {

/// Profiling marks around level, room and scene start-up. They are kept as calls so that timing can be
/// switched back on in one place; for now Mark and Report do nothing and may be called freely.
class DebugStopwatch {
public:
  struct TimestampedString {
    float timestamp = 0.0f;   // real time
    std::string description;
  };

  static void Mark(std::string_view description) { (void)description; }
  static void Report() {}
  static void Clear() { Timestamps().clear(); }
  /// The queue Mark would fill; nothing fills it.
  static std::deque<TimestampedString>& Timestamps();
};

/// The graph's way of asking for the report: finishes as soon as its state is entered.
class DebugStopwatchReportAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override {
    DebugStopwatch::Report();
    Finish();
  }
};

}  // namespace game
