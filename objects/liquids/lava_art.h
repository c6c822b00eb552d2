#pragma once

#include <vector>

namespace engine {
class Renderer;
class SceneObject;
}  // namespace engine

namespace game {

/// The renderers of a lava's art: the object's own and its children's, hidden ones included (the
/// hardened look waits switched off under the liquid one). Each mesh filter there that was left empty
/// gets the unit quad the art is scaled over, since meshes are made at run time, never authored.
std::vector<engine::Renderer*> PrepareLavaArt(engine::SceneObject& art);

}  // namespace game
