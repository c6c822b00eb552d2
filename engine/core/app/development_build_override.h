#pragma once

#include <optional>

namespace engine {

/// Lets a test run the code of either build kind in one build: true or false stands in for the
/// configured development flag in Application::isDevelopmentBuild() on the current engine until
/// cleared with nullopt. Only tests call it; the game's data and options never do.
void SetDevelopmentBuildOverride(std::optional<bool> development);

}  // namespace engine
