#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/color.h"
#include "engine/render/material.h"

/// Where the bone runtime meets the renderer: the materials slots draw with, and whether a sprite frame
/// has art to draw.
namespace engine::bone {

/// The material a rig draws with for the material file at `path` (relative to data/). A file that exists
/// comes through the resource cache, so every rig and renderer naming it shares one Material and a write
/// to it shows on all of them until copies are swapped in. A missing file is reported once and stands
/// in as a "Bone/Default" material named after the file, shared by the rigs that name it while any holds
/// it; the built-in default path stands in silently (content without a material folder).
MaterialRef LoadBoneMaterial(std::string_view path);
/// A private copy of `material` (shader and every value) under another name: what the animation facade's
/// ReplaceMaterials swaps in.
MaterialRef CopyBoneMaterial(const Material& material, std::string name);

/// Whether "resources/Sprites/NAME.json#frame" names a frame with a texture that can be drawn (a
/// missing sheet or frame is logged). Rigs ask their renderer, which looks each reference up once.
bool HasSpriteArt(std::string_view sprite);

/// A colour from a name, the same for the same name in every run (shapes of bones without a colour).
Color ColorFromName(std::string_view name);

}  // namespace engine::bone
