#pragma once

#include <memory>

#include "engine/core/math/color.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"

namespace game {

/// Mixes a blend colour into a base colour, channel by channel, the way paint programs' layer modes
/// do. Used to tint sprites at run time without baking each tint into a texture.
class OvColorBlend {
public:
  virtual ~OvColorBlend() = default;
  virtual engine::Color Blend(const engine::Color& base, const engine::Color& blend) const = 0;
};

/// Blend for all modes: a fully transparent base stays as it is; otherwise r, g and b go through
/// BlendVal, clamped to 0..1, and the base keeps its alpha.
class OvAbstractColorBlend : public OvColorBlend {
public:
  engine::Color Blend(const engine::Color& base, const engine::Color& blend) const override;
  /// One channel: b is the base value, s the blend value.
  virtual float BlendVal(float b, float s) const = 0;
};

/// Hard light at strength p (0..1, clamped when made).
class OvHardLightBlend final : public OvAbstractColorBlend {
public:
  explicit OvHardLightBlend(float pct);
  float BlendVal(float b, float s) const override;
  float pct() const { return m_pct; }

private:
  float m_pct;
};

/// Linear light at strength p (0..1, clamped when made).
class OvLinearLightBlend final : public OvAbstractColorBlend {
public:
  explicit OvLinearLightBlend(float pct);
  float BlendVal(float b, float s) const override;
  float pct() const { return m_pct; }

private:
  float m_pct;
};

/// Multiply: b × s.
class OvMultiplyBlend final : public OvAbstractColorBlend {
public:
  float BlendVal(float b, float s) const override;
};

/// A component that hands out a blend configured in the level file.
class OvAbstractBlendComponent : public engine::Component {
public:
  virtual std::unique_ptr<OvColorBlend> NewBlend() const = 0;
};

class OvHardLightBlendComponent final : public OvAbstractBlendComponent {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_pct", m_pct); }
  std::unique_ptr<OvColorBlend> NewBlend() const override;
  float m_pct = 1.0f;
};

class OvLinearLightBlendComponent final : public OvAbstractBlendComponent {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_pct", m_pct); }
  std::unique_ptr<OvColorBlend> NewBlend() const override;
  float m_pct = 0.5f;
};

class OvMultiplyBlendComponent final : public OvAbstractBlendComponent {
public:
  std::unique_ptr<OvColorBlend> NewBlend() const override;
};

}  // namespace game
