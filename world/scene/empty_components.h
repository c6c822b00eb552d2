#pragma once

#include "engine/core/scene/component.h"

namespace game {

// Components without behaviour of their own, kept so that scenes and templates naming them still load.

class IncrementRenderQueue final : public engine::Component {};
class TrackMouseMovement final : public engine::Component {};
class CameraShake final : public engine::Component {};
class AnimTrigger final : public engine::Component {};
class MovableBlockMetaDatra final : public engine::Component {};
class DisappearingTileMapManager final : public engine::Component {};

}  // namespace game
