#pragma once

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/tweener.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace engine::ui {

class Panel;
class Widget;

/// Base of the tweeners that run a value of type T from `from` (factor 0) to `to` (factor 1).
template <class T>
class RangeTweener : public Tweener {
public:
  using Value = T;
  T from;
  T to;

protected:
  explicit RangeTweener(T rest) : from(rest), to(rest) {}

  /// The tweener's fields, then "from" and "to".
  void RangeFields(FieldSink& f) {
    Tweener::Fields(f);
    f.Add("from", from);
    f.Add("to", to);
  }
  /// The value at `value`: unclamped, since curves may overshoot 0..1, and exactly `to` at 1 (from +
  /// (to - from) * 1 can miss it by a rounding), so a finished tween rests on its end value.
  T ValueAt(float value) const { return value == 1.0f ? to : LerpUnclamped(from, to, value); }
};

/// Tweens the object's local position, or its world position with `worldSpace`.
class PositionTweener final : public RangeTweener<Vec3> {
public:
  PositionTweener() : RangeTweener(Vec3{}) {}
  void Fields(FieldSink& f);
  Vec3 CurrentValue() const;
  bool worldSpace = false;

protected:
  void OnUpdate(float value, bool isFinished) override;
};

/// Tweens the object's local scale.
class ScaleTweener final : public RangeTweener<Vec3> {
public:
  ScaleTweener() : RangeTweener(Vec3::One()) {}
  void Fields(FieldSink& f) { RangeFields(f); }
  Vec3 CurrentValue() const;

protected:
  void OnUpdate(float value, bool isFinished) override;
};

/// Where an alpha or colour tween writes: the object's widget, else its panel (alpha only), else its
/// renderer (a sprite renderer's colour, or the renderer's own material "_Color"). Found once.
class ColorTarget {
public:
  void Find(SceneObject& object, bool alphaOnly);
  Color Get() const;
  void Set(Color color);
  float GetAlpha() const;
  void SetAlpha(float alpha);

private:
  Ref<Widget> m_widget;
  Ref<Panel> m_panel;
  Ref<SpriteRenderer> m_sprite;
  Ref<Renderer> m_renderer;
  bool m_found = false;
};

/// Tweens an alpha (see ColorTarget). Values are written exactly, outside 0..1 included.
class AlphaTweener final : public RangeTweener<float> {
public:
  AlphaTweener() : RangeTweener(1.0f) {}
  void Fields(FieldSink& f) { RangeFields(f); }
  void Awake() override;
  float CurrentValue() const;

protected:
  void OnUpdate(float value, bool isFinished) override;

private:
  mutable ColorTarget m_target;
};

/// Tweens a colour (see ColorTarget).
class ColorTweener final : public RangeTweener<Color> {
public:
  ColorTweener() : RangeTweener(Color::White()) {}
  void Fields(FieldSink& f) { RangeFields(f); }
  void Awake() override;
  Color CurrentValue() const;

protected:
  void OnUpdate(float value, bool isFinished) override;

private:
  mutable ColorTarget m_target;
};

}  // namespace engine::ui
