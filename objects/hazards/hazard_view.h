#pragma once

#include <optional>

#include "engine/core/math/bounds.h"

namespace game {

/// What the hazards ask of the gameplay scene. A level scene can be opened alone, without a gameplay
/// manager or a follow camera, and no hazard may crash there or act as if it were seen.

/// Whether the gameplay manager's pause state says paused. No manager counts as running.
bool HazardGameIsPaused();

/// The follow camera's view, or nothing without a follow camera: then nothing is on screen.
std::optional<engine::Bounds> HazardCameraBounds();

/// Whether `box` overlaps the follow camera's view padded by `padding` (strictly); false without a camera.
bool HazardBoxOnScreen(const engine::Bounds& box, float padding = 0.0f);

/// Whether `point` lies strictly inside the follow camera's view padded by `padding`; false without a
/// camera.
bool HazardPointOnScreen(engine::Vec3 point, float padding = 0.0f);

}  // namespace game
