/*
 * Finds the scripted input state through the current Engine's service lookup.
 */
#include "engine/core/input/scripted_input_state.h"

#include "engine/core/engine.h"

namespace engine {

ScriptedInputState& ScriptedInputState::Current() { return Engine::Current().Service<ScriptedInputState>(); }

}  // namespace engine
