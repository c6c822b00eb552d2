#pragma once

#include "engine/render/clip_animation.h"
#include "framework/mvp/template_generic_object_placement.h"

namespace game {

/// Places a copy of a clip-animated template object on demand.
class AnimationPlacement final : public TemplateGenericObjectPlacement<engine::ClipAnimation> {};

}  // namespace game
