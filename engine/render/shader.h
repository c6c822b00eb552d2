#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec4.h"
#include "engine/render/draw_list.h"

namespace engine {

class Material;
class Texture;
class Shader;
using ShaderRef = std::shared_ptr<const Shader>;

enum class ShaderPropertyType { Color, Float, Vector, Texture };

/// A property a shader declares, with the value a material shows until it writes its own.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vec4 defaultValue{};   // Color: r, g, b, a; Float: x; Vector: x, y, z, w; Texture: unused (none)
};

/// What a renderer hands its material's shader: geometry already projected to the screen, and where it
/// goes. The shader writes draw commands for it.
struct ShaderDrawInput {
  const DrawVertex* vertices = nullptr;   // screen space, vertex colours and mesh uv
  std::size_t vertexCount = 0;
  const std::uint32_t* indices = nullptr;
  std::size_t indexCount = 0;
  const Material* material = nullptr;
  /// When set, drawn in place of the material's main texture (a sprite's texture; the material's other
  /// values still apply).
  const std::shared_ptr<Texture>* mainTexture = nullptr;
  Rect viewport;                          // the camera's viewport in screen pixels
  int item = -1;                          // the DrawList item the commands belong to
  /// True when the geometry is one rectangle: vertices 0..3 at parameters (0, 0), (1, 0), (1, 1), (0, 1),
  /// position and uv affine in them, u following the first parameter and v the second. Only such quads
  /// honour the texture's wrap mode exactly (clamp draws nothing outside 0..1; repeat tiles).
  bool quad = false;
  /// A quad that is also unrotated on screen: the fast axis-aligned form may be used.
  bool axisAlignedQuad = false;
};

/// A drawing program registered by name: the properties it declares (with defaults) and how a mesh and
/// a material become draw commands. Shaders are C++ classes; materials name them ("Sprites/Default").
class Shader {
public:
  Shader(std::string name, std::vector<ShaderProperty> properties);
  virtual ~Shader() = default;

  const std::string& name() const { return m_name; }
  const std::vector<ShaderProperty>& properties() const { return m_properties; }
  bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }
  const ShaderProperty* FindProperty(std::string_view name) const;

  /// Writes `input` into `list` as this shader draws it.
  virtual void Draw(const ShaderDrawInput& input, DrawList& list) const = 0;

  /// The shader registered under `name`, or null. The built-in shaders are always there.
  static ShaderRef Find(std::string_view name);
  /// Adds (or replaces) a shader by its name.
  static void Register(ShaderRef shader);
  /// "Sprites/Default": the default of sprites, meshes and tile maps.
  static ShaderRef Default();

private:
  std::string m_name;
  std::vector<ShaderProperty> m_properties;
};

}  // namespace engine
