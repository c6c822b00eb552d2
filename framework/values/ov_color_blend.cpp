/*
 * Mixes colours one channel at a time. The shared Blend deals with transparency, clamping and
 * alpha, while each mode's BlendVal works out a single channel and may return a value outside
 * 0..1. The components copy their settings into a new blend object that the caller owns, so a
 * later change to a component's m_pct does not reach blends already handed out.
 */
#include "framework/values/ov_color_blend.h"

#include <algorithm>

namespace game {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

engine::Color OvAbstractColorBlend::Blend(const engine::Color& base, const engine::Color& blend) const {
  if (base.a == 0.0f) {
    return base;
  }
  return {Clamp01(BlendVal(base.r, blend.r)), Clamp01(BlendVal(base.g, blend.g)),
          Clamp01(BlendVal(base.b, blend.b)), base.a};
}

OvHardLightBlend::OvHardLightBlend(float pct) : m_pct(Clamp01(pct)) {}

float OvHardLightBlend::BlendVal(float b, float s) const {
  if (s > 0.5f) {
    return 1.0f - (1.0f - b) * ((1.0f - (s - 0.5f) * 2.0f) * m_pct);
  }
  return (s + s) * m_pct * b;
}

OvLinearLightBlend::OvLinearLightBlend(float pct) : m_pct(Clamp01(pct)) {}

// Both branches add (2s - 1) × strength, so s = 0.5 leaves b unchanged. With b = 0.5 and strength
// 0.5, s = 0.75 gives 0.75 and s = 0.25 gives 0.25.
float OvLinearLightBlend::BlendVal(float b, float s) const {
  if (s > 0.5f) {
    return b + (s - 0.5f) * 2.0f * m_pct;
  }
  return b + (s + s - 1.0f) * m_pct;
}

float OvMultiplyBlend::BlendVal(float b, float s) const { return b * s; }

std::unique_ptr<OvColorBlend> OvHardLightBlendComponent::NewBlend() const {
  return std::make_unique<OvHardLightBlend>(m_pct);
}

std::unique_ptr<OvColorBlend> OvLinearLightBlendComponent::NewBlend() const {
  return std::make_unique<OvLinearLightBlend>(m_pct);
}

std::unique_ptr<OvColorBlend> OvMultiplyBlendComponent::NewBlend() const {
  return std::make_unique<OvMultiplyBlend>();
}

}  // namespace game
