#pragma once

#include <optional>

#include "engine/core/input/scripted_input.h"

namespace engine {

/// The scripted input of the current Engine: set by the runner from --input before the first
/// frame, read by the input stage of engine/device each frame. Empty when the run has none.
class ScriptedInputState {
public:
  /// The current Engine's.
  static ScriptedInputState& Current();

  void Set(ScriptedInput input) { m_input = std::move(input); }
  void Clear() { m_input.reset(); }
  /// Null when the run has no scripted input.
  const ScriptedInput* Get() const { return m_input ? &*m_input : nullptr; }

private:
  std::optional<ScriptedInput> m_input;
};

}  // namespace engine
