#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec4.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

class Material;
using MaterialRef = std::shared_ptr<Material>;

/// Named shader properties and their values: what a renderer draws with. Materials are shared objects:
/// every renderer that names one material file holds the same Material, so a write shows on all of
/// them (Renderer::material() is how a renderer gets a copy of its own). Freed when the last holder lets
/// go. Values are kept by name whatever the shader declares; only declared ones have an effect, and a
/// shader change keeps the values of like-named properties.
class Material {
public:
  /// A material of `shader` (null: "Sprites/Default") with the shader's defaults.
  explicit Material(ShaderRef shader = nullptr, std::string name = {});
  /// A new material with the same shader, values and name, and its own instanceId.
  Material(const Material& other);
  ~Material();
  Material& operator=(const Material&) = delete;

  static MaterialRef Create(ShaderRef shader = nullptr, std::string name = {});
  /// The shared material of a resource path ("Materials/Water", data/resources/Materials/Water.json),
  /// one object per path while anything holds it; null with a warning when missing.
  static MaterialRef Load(std::string_view resourcePath);
  /// The same by a data path ("resources/Materials/Water.json"); null with an error when missing.
  static MaterialRef LoadFile(std::string_view dataPath);

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  /// Stable and unique per material for the process' lifetime.
  int instanceId() const { return m_instanceId; }
  /// Counts the writes to this material's values and shader: what a shader read from the same
  /// instance at the same revision still holds.
  std::uint64_t revision() const { return m_revision; }
  /// Where it was loaded from; empty for materials made in code and for copies.
  const std::string& path() const { return m_path; }
  void SetPath(std::string path) { m_path = std::move(path); }

  const ShaderRef& shader() const { return m_shader; }
  /// Null keeps the current shader (logged).
  void SetShader(ShaderRef shader);

  /// True only for properties the shader declares.
  bool HasProperty(std::string_view name) const;

  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Vec4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vec4 value);
  TextureRef GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, TextureRef texture);
  Vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vec2 offset);
  Vec2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vec2 scale);

  // Shorthands: "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  TextureRef mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TextureRef texture) { SetTexture("_MainTex", std::move(texture)); }
  Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vec2 offset) { SetTextureOffset("_MainTex", offset); }
  Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vec2 scale) { SetTextureScale("_MainTex", scale); }

  /// Materials alive now (tests of freeing).
  static int LiveCount();

private:
  struct Value {
    std::string name;
    ShaderPropertyType type;
    Vec4 value{};
    TextureRef texture;
    Vec2 offset{0.0f, 0.0f};
    Vec2 scale{1.0f, 1.0f};
    bool hasValue = false;        // set by a write (offset and scale are tracked apart)
  };
  const Value* Find(std::string_view name) const;
  Value& Slot(std::string_view name, ShaderPropertyType type);
  Vec4 DefaultOf(std::string_view name) const;

  ShaderRef m_shader;
  std::string m_name;
  std::string m_path;
  int m_instanceId;
  std::uint64_t m_revision = 0;
  std::vector<Value> m_values;
};

}  // namespace engine
