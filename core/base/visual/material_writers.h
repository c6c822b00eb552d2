#pragma once

#include <string>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
class Renderer;
}  // namespace engine

namespace game {

/// Base of the three material writers: after all frame updates, for its own renderer (or every renderer
/// below it), writes its value into each of the renderer's materials that has the property, in place:
/// the shared ones, or the renderer's own copies (made on first use).
class MaterialWriter : public engine::Component {
public:
  void LateUpdate() override;

  std::string m_propertyName = "_Color";
  bool m_useSharedMaterial = false;
  bool m_setAllChildrenMaterials = false;

protected:
  void BaseFields(engine::FieldSink& f);
  virtual void Write(engine::Material& material) = 0;

private:
  std::vector<engine::Renderer*> m_renderers;  // reused each frame
};

/// Writes an alpha into a colour property.
class SetMaterialAlpha final : public MaterialWriter {
public:
  void Fields(engine::FieldSink& f);
  float alphaValue() const { return m_alphaValue; }
  /// A different value logs the frame count + " Changing color value from " old " to " new.
  void SetAlphaValue(float value);
  float m_alphaValue = 1.0f;

protected:
  void Write(engine::Material& material) override;
};

/// Writes a whole colour.
class SetMaterialColor final : public MaterialWriter {
public:
  void Fields(engine::FieldSink& f);
  engine::Color colorValue() const { return m_colorValue; }
  /// A change counts at a squared RGBA distance of at least 1e-10 and is logged.
  void SetColorValue(engine::Color value);
  engine::Color m_colorValue{1, 1, 1, 1};

protected:
  void Write(engine::Material& material) override;
};

/// Writes a float.
class SetMaterialFloat final : public MaterialWriter {
public:
  SetMaterialFloat() { m_propertyName.clear(); }
  void Fields(engine::FieldSink& f);
  float floatValue() const { return m_floatValue; }
  void SetFloatValue(float value);
  float m_floatValue = 0.0f;

protected:
  void Write(engine::Material& material) override;
};

/// Pulses a float property of a private copy of its renderer's material: 0.5 + 0.5 sin(2 pi hz t), game time.
class TweenMaterialFloat final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;
  std::string m_floatPropertyName = "_ColorPercent";
  float m_hertz = 0.5f;
  engine::MaterialRef m_tweeningMaterial;
};

/// Pulses the whiteness ("_ColorPercent", clamped to 0..1) of a private material copy: 0.5 + 0.5 sin(pi t).
class TweenMaterialWhiteness final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;
  void SetWhiteness(float value);
  engine::MaterialRef targetMaterial;
};

/// Scrolls the "_MainTex" offset of its renderer's own material by m_panVelocity per engine second.
class UvPan final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;
  engine::Vec2 m_panVelocity{};
  engine::Vec2 m_uvTextureOffset{};
};

}  // namespace game
