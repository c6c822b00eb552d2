#pragma once

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/tweener.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace engine::ui {

class Panel;
class Widget;

/// Tweens the object's local position, or its world position with `worldSpace`.
class PositionTweener final : public Tweener {
public:
  using Value = Vec3;
  void Fields(FieldSink& f);
  Vec3 CurrentValue() const;
  Vec3 from{};
  Vec3 to{};
  bool worldSpace = false;

protected:
  void OnUpdate(float value, bool isFinished) override;
};

/// Tweens the object's local scale.
class ScaleTweener final : public Tweener {
public:
  using Value = Vec3;
  void Fields(FieldSink& f);
  Vec3 CurrentValue() const;
  Vec3 from = Vec3::One();
  Vec3 to = Vec3::One();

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
class AlphaTweener final : public Tweener {
public:
  using Value = float;
  void Fields(FieldSink& f);
  void Awake() override;
  float CurrentValue() const;
  float from = 1.0f;
  float to = 1.0f;

protected:
  void OnUpdate(float value, bool isFinished) override;

private:
  mutable ColorTarget m_target;
};

/// Tweens a colour (see ColorTarget).
class ColorTweener final : public Tweener {
public:
  using Value = Color;
  void Fields(FieldSink& f);
  void Awake() override;
  Color CurrentValue() const;
  Color from = Color::White();
  Color to = Color::White();

protected:
  void OnUpdate(float value, bool isFinished) override;

private:
  mutable ColorTarget m_target;
};

}  // namespace engine::ui
