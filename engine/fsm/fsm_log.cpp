/*
 * Forwards the state-machine code's warnings and errors to the engine log.
 */
#include "engine/fsm/fsm_log.h"

#include "engine/core/log/log.h"

namespace engine::fsm {

void LogWarning(const std::string& text) { Log::Warning(text); }
void LogError(const std::string& text) { Log::Error(text); }

}  // namespace engine::fsm
