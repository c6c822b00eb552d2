#pragma once

#include <string>

namespace engine::fsm {

/// The runtime's log lines, through the engine log.
void LogWarning(const std::string& text);
void LogError(const std::string& text);

}  // namespace engine::fsm
