/*
 * Writes colours, floats and texture offsets into the materials of renderers. The SetMaterial
 * types store a value that MaterialWriter::LateUpdate passes to their Write for every matching
 * material each frame, so a setter takes effect at the next LateUpdate. The tween types instead
 * copy the renderer's material once at startup and animate that copy from the game clock. UvPan
 * scrolls the main texture of its renderer's own material.
 */
#include "core/base/visual/material_writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "core/base/game_time.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/render_field_kinds.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

std::string ColorText(engine::Color c) {
  char buffer[96];
  std::snprintf(buffer, sizeof(buffer), "RGBA(%.3f, %.3f, %.3f, %.3f)", double(c.r), double(c.g), double(c.b),
                double(c.a));
  return buffer;
}

std::string Frame() { return std::to_string(engine::Time::frameCount()); }

/// The frame count + " Changing <kind> value from " old " to " new, when the value changes.
void LogChange(const char* kind, float from, float to) {
  if (from != to)
    engine::Log::Info(Frame() + " Changing " + kind + " value from " + engine::FormatFloat(from) + " to " +
                      engine::FormatFloat(to));
}

// Squared distance over all four channels, so a change in alpha alone counts as a colour change.
float SqrDistance(engine::Color a, engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

void MaterialWriter::BaseFields(engine::FieldSink& f) {
  f.Add("m_propertyName", m_propertyName);
  f.Add("m_useSharedMaterial", m_useSharedMaterial);
  f.Add("m_setAllChildrenMaterials", m_setAllChildrenMaterials);
}

// Gathers the renderers anew each frame, so children added or removed later are picked up. The
// list is a member to reuse its storage.
void MaterialWriter::LateUpdate() {
  m_renderers.clear();
  if (m_setAllChildrenMaterials)
    Object().GetComponentsInChildren<engine::Renderer>(m_renderers, true);
  else if (engine::Renderer* own = Object().GetComponent<engine::Renderer>())
    m_renderers.push_back(own);
  for (engine::Renderer* renderer : m_renderers) {
    // Own copies are made on the first frame only; after that the renderer's slots are those copies.
    // The materials are written in place, so nothing is assigned back. A renderer of one slot is asked
    // for that slot alone, which hands back no list.
    if (!m_useSharedMaterial) {
      // Called for its side effect of giving the renderer its own material; the result is not
      // needed, as the loop below reads the slots again.
      if (renderer->sharedMaterials().size() == 1)
        renderer->material();
      else
        renderer->materials();
    }
    for (const engine::MaterialRef& m : renderer->sharedMaterials())
      if (m != nullptr && m->HasProperty(m_propertyName)) Write(*m);
  }
}

void SetMaterialAlpha::Fields(engine::FieldSink& f) {
  BaseFields(f);
  f.Add("m_alphaValue", m_alphaValue);
}

void SetMaterialAlpha::SetAlphaValue(float value) {
  LogChange("color", m_alphaValue, value);  // an alpha change reads as a colour change in the log
  m_alphaValue = value;
}

void SetMaterialAlpha::Write(engine::Material& material) {
  // The colour is read back first so that red, green and blue keep the material's current values.
  engine::Color c = material.GetColor(m_propertyName);
  c.a = m_alphaValue;
  material.SetColor(m_propertyName, c);
}

void SetMaterialColor::Fields(engine::FieldSink& f) {
  BaseFields(f);
  f.Add("m_colorValue", m_colorValue);
}

void SetMaterialColor::SetColorValue(engine::Color value) {
  // The threshold only decides whether a line is logged; the new value is stored either way.
  if (SqrDistance(value, m_colorValue) >= 1e-10f)
    engine::Log::Info(Frame() + " Changing color value from " + ColorText(m_colorValue) + " to " + ColorText(value));
  m_colorValue = value;
}

void SetMaterialColor::Write(engine::Material& material) { material.SetColor(m_propertyName, m_colorValue); }

void SetMaterialFloat::Fields(engine::FieldSink& f) {
  BaseFields(f);
  f.Add("m_floatValue", m_floatValue);
}

void SetMaterialFloat::SetFloatValue(float value) {
  LogChange("float", m_floatValue, value);
  m_floatValue = value;
}

void SetMaterialFloat::Write(engine::Material& material) { material.SetFloat(m_propertyName, m_floatValue); }

void TweenMaterialFloat::Fields(engine::FieldSink& f) {
  f.Add("m_floatPropertyName", m_floatPropertyName);
  f.Add("m_hertz", m_hertz);
  f.Add("m_tweeningMaterial", m_tweeningMaterial);
}

// Copies the shared material and installs the copy, so the animation does not show on other
// objects that use the original. Without a renderer or material, the field keeps what it held.
void TweenMaterialFloat::Awake() {
  engine::Renderer* renderer = Object().GetComponent<engine::Renderer>();
  if (renderer == nullptr || renderer->sharedMaterial() == nullptr) return;
  m_tweeningMaterial = std::make_shared<engine::Material>(*renderer->sharedMaterial());
  renderer->SetSharedMaterial(m_tweeningMaterial);
}

void TweenMaterialFloat::Update() {
  if (m_tweeningMaterial == nullptr) return;
  const float t = GameTime::gameTime();
  // Maps the sine from -1..1 to 0..1. At 0.5 hertz the value is 0.5 at time 0, 1 after half a
  // second and 0 after one and a half.
  m_tweeningMaterial->SetFloat(m_floatPropertyName,
                               0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * m_hertz * t));
}

void TweenMaterialWhiteness::Fields(engine::FieldSink& f) { f.Add("targetMaterial", targetMaterial); }

// Replaces the material with a private copy, so that only this renderer whitens.
void TweenMaterialWhiteness::Start() {
  engine::Renderer* renderer = Object().GetComponent<engine::Renderer>();
  if (renderer == nullptr || renderer->sharedMaterial() == nullptr) return;
  targetMaterial = std::make_shared<engine::Material>(*renderer->sharedMaterial());
  renderer->SetSharedMaterial(targetMaterial);
}

void TweenMaterialWhiteness::Update() {
  // One full cycle takes two seconds of game time: 1 at 0.5 seconds, 0 at 1.5.
  SetWhiteness(0.5f + 0.5f * std::sin(std::numbers::pi_v<float> * GameTime::gameTime()));
}

void TweenMaterialWhiteness::SetWhiteness(float value) {
  // Values outside 0..1 are clamped, which matters for callers other than Update, whose wave
  // already stays in that range.
  if (targetMaterial != nullptr) targetMaterial->SetFloat("_ColorPercent", std::clamp(value, 0.0f, 1.0f));
}

void UvPan::Fields(engine::FieldSink& f) {
  f.Add("m_panVelocity", m_panVelocity);
  f.Add("m_uvTextureOffset", m_uvTextureOffset);
}

void UvPan::Update() {
  // A velocity of 0.5 over a frame of 0.02 seconds adds 0.01. The offset is not wrapped, and it
  // advances even when there is no renderer.
  m_uvTextureOffset += m_panVelocity * engine::Time::deltaTime();  // the engine's frame delta, not the game clock
  engine::Renderer* renderer = Object().GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  // Uses the renderer's own material, so other objects sharing the original do not scroll along.
  if (engine::MaterialRef own = renderer->material()) own->SetTextureOffset("_MainTex", m_uvTextureOffset);
}

}  // namespace game
