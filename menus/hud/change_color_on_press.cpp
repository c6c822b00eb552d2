/*
 * Eases a sprite's colour between a normal and a pressed tint as press events arrive. OnPress
 * replaces the running routine with a new one, and TweenToColor moves the sprite a little each
 * frame from the colour it has at that moment.
 */
#include "menus/hud/change_color_on_press.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/tween/easing.h"
#include "engine/ui/sprite_widget.h"

namespace game {

void ChangeColorOnPress::Fields(engine::FieldSink& f) {
  f.Add("m_spriteToChangeColor", m_spriteToChangeColor);
  f.Add("m_normalColor", m_normalColor);
  f.Add("m_pressedColor", m_pressedColor);
}

void ChangeColorOnPress::Awake() {
  if (m_spriteToChangeColor.Get() == nullptr)
    m_spriteToChangeColor = Object().GetComponentInChildren<engine::ui::SpriteWidget>(true);
}

void ChangeColorOnPress::OnPress(bool isPressed) {
  // The old tint must stop first, or two routines would write different colours to the same sprite
  // in one frame.
  StopRoutine(m_tween);
  if (m_spriteToChangeColor.Get() != nullptr)
    m_tween = StartRoutine(TweenToColor(isPressed ? m_pressedColor : m_normalColor), "TweenToColor");
}

engine::Routine ChangeColorOnPress::TweenToColor(engine::Color target) {
  engine::ui::SpriteWidget* sprite = m_spriteToChangeColor.Get();
  if (sprite == nullptr) co_return;
  // A release at alpha 0.75, half-way through the default press tint, starts from 0.75 and eases
  // down to 0.5.
  const engine::Color start = sprite->color();
  float elapsed = 0;
  while (elapsed <= _totalTweenTime) {
    const float t =
        std::clamp(engine::tween::Ease(engine::tween::Easing::EaseInOutSine, elapsed / _totalTweenTime), 0.0f, 1.0f);
    // The Ref is read again on each pass, because the sprite may have been destroyed while the
    // routine waited for the next frame.
    if ((sprite = m_spriteToChangeColor.Get()) == nullptr) co_return;
    sprite->SetColor(engine::LerpUnclamped(start, target, t));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The last pass usually falls short of the full time, so the exact target is set here.
  if ((sprite = m_spriteToChangeColor.Get()) != nullptr) sprite->SetColor(target);
}

}  // namespace game
