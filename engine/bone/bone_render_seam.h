#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/color.h"

/// The narrow seam between the bone runtime and the renderer. The rig draws through these few calls
/// only, so the renderer can take them over without touching the runtime: materials shared by path,
/// and whether a sprite frame has art to draw.
namespace engine::bone {

/// A material as the rig holds it: shared by every rig that loads the same path, so a write to it
/// shows on all of them until copies are swapped in. Released when nothing holds it.
struct BoneMaterial {
  std::string name;                    // "Bone/Default", "HeroBody (copy)"
  std::string path;                    // where it was loaded from; empty for copies
  Color tintColor = Color::White();    // the "_TintColor" property the animation facade writes
};
using BoneMaterialHandle = std::shared_ptr<BoneMaterial>;

/// The shared material at `path`, loaded once while anything holds it.
BoneMaterialHandle LoadBoneMaterial(std::string_view path);
/// A private copy of `material` with another name (the facade's ReplaceMaterials).
BoneMaterialHandle CopyBoneMaterial(const BoneMaterial& material, std::string name);

/// Whether "resources/Sprites/NAME.json#frame" names a frame with a texture that can be drawn (a
/// missing sheet or frame is logged). Rigs ask their renderer, which looks each reference up once.
bool HasSpriteArt(std::string_view sprite);

/// A colour from a name, the same for the same name in every run (shapes of bones without a colour).
Color ColorFromName(std::string_view name);

}  // namespace engine::bone
