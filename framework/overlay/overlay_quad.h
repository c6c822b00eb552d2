#pragma once

#include <string>

#include "engine/core/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class SceneObject;
class MeshRenderer;
}  // namespace engine

namespace game {

/// The full-screen quad shared by the screen overlay and the loading screen: a 2x2 square centred on its
/// object, white vertex colours, drawn with the transparent vertex-colour shader.
class OverlayQuad {
public:
  static constexpr const char* SHADER_NAME = "Mobile/Transparent/Vertex Color";

  static engine::MeshRef MakeMesh();
  /// A child named `name` of `parent` with the quad's mesh and a renderer. `owner` names the caller in the
  /// error logged when the shader is missing; the quad then has no material.
  static engine::MeshRenderer& MakeChild(engine::SceneObject& parent, const std::string& name,
                                         const std::string& owner, engine::TextureRef texture);
  /// A 4x4 texture of one colour, uploaded and no longer readable.
  static engine::TextureRef SolidTexture(engine::Color color);
  /// The quad's tint, its shared material's "_Color"; `none` without a quad or a material.
  static engine::Color Tint(const engine::MeshRenderer* quad, engine::Color none);
  /// Sets the quad's tint on its shared material; nothing without a quad or a material.
  static void SetTint(engine::MeshRenderer* quad, engine::Color color);
};

}  // namespace game
