#pragma once

#include <string>

#include "engine/core/math/vec3.h"

namespace engine {
class SceneObject;
}

namespace game {

class PixelRoom;

/// What both background components share: where a room's backdrop stands and the lines they log.
namespace backdrop {

/// The name a zone's backdrop goes by: the zone's name followed by "Background".
std::string NameFor(const std::string& zoneName);

/// Centred on the room horizontally, 19 units above its floor, at depth `z`.
engine::Vec3 PlaceFor(const PixelRoom& room, float z);

/// "Backdrop shown: NAME at (X, Y, Z)", two decimals; read by the whole-game runs.
void LogShown(const std::string& name, engine::Vec3 at);
/// "Backdrop hidden: NAME".
void LogHidden(const std::string& name);

/// The last step of a room change for both components: the backdrop is hidden when the room asks for
/// none (`m_disableDefaultBackground`) and shown otherwise, standing at `at`; each logs its line.
/// Nothing happens without a backdrop.
void ShowOrHide(engine::SceneObject* backdrop, const PixelRoom& room, engine::Vec3 at);

}  // namespace backdrop
}  // namespace game
