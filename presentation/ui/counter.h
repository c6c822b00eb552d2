#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

class UIText;

/// Counts a number shown on the text of its own object from a start value to a final value in a fixed
/// time (coin tallies). The value shown is rounded to the nearest integer, halves to the even one, and
/// Finished is raised once, in the frame that first shows the final value. It runs until the final
/// value is shown and does not disable itself.
class Counter final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  /// Takes the OvUITxt on its own object, shows `start` and counts toward `final` from now; raises
  /// Finished at once when `final` is already shown. A counting time of 0 or less shows `final` and
  /// raises Finished at once.
  void Count(int start, int final);
  /// Raises Finished with the value shown.
  void DispatchFinished() { Finished.Invoke(m_current); }

  Delegate<int> Finished{"Finished"};

  int current() const { return m_current; }
  void SetCurrent(int value);
  UIText* counterText() const { return m_counterText.Get(); }
  void SetCounterText(UIText* text) { m_counterText = text; }
  int start() const { return m_start; }
  void SetStart(int value) { m_start = value; }
  int final() const { return m_final; }
  void SetFinal(int value) { m_final = value; }
  float elapsedTime() const { return m_elapsedTime; }
  void SetElapsedTime(float seconds) { m_elapsedTime = seconds; }

  float m_countingTime = 1.0f;   // seconds of one count

private:
  engine::Ref<UIText> m_counterText;
  int m_current = 0;
  int m_debugCurrent = 0;        // the value shown, for inspection
  int m_start = 0;
  int m_final = 0;
  float m_elapsedTime = 0.0f;    // seconds, engine time
};

}  // namespace game
