/*
 * Turns a press or drag into a value from 0 to 1 and shows it on a foreground widget and a thumb.
 * A pointer event goes through FromPointer to a world point, then to a fraction of the track, and
 * ends in SetValue, which snaps, stores, redraws and notifies. The foreground's full size must be
 * recorded before ShowValue first resizes it, since later sizes are computed from that record.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/widget.h"

namespace engine::ui {

void Slider::Fields(FieldSink& f) {
  f.Add("value", m_value);
  f.Add("numberOfSteps", m_numberOfSteps);
  f.Add("foregroundWidget", m_foreground);
  f.Add("backgroundWidget", m_background);
  f.Add("thumb", m_thumb);
  f.Add("fillDirection", m_fillDirection);
  f.Add("onChange", onChange);
}

// Brings the stored value into range, a non-finite one becoming 1, and shows it without raising
// onChange.
void Slider::Awake() {
  if (Widget* fg = m_foreground.Get()) {
    m_fullWidth = fg->width();
    m_fullHeight = fg->height();
  }
  m_value = std::isfinite(m_value) ? Snap(Clamp01(m_value)) : 1.0f;
  ShowValue();
}

// The widget's current size becomes its size at value 1, so it must be handed in unshrunk.
void Slider::SetForegroundWidget(Widget* widget) {
  m_foreground = widget;
  if (widget != nullptr) {
    m_fullWidth = widget->width();
    m_fullHeight = widget->height();
  }
  ShowValue();
}

void Slider::SetNumberOfSteps(int steps) {
  m_numberOfSteps = steps < 0 ? 0 : steps;
  // Runs the old value through the new steps: 0.3 with 4 steps becomes round(1.2) / 4 = 0.25, and
  // onChange fires only if the value moved.
  SetValue(m_value);
}

float Slider::Snap(float value) const {
  if (m_numberOfSteps < 1) return value;
  const float steps = float(m_numberOfSteps);
  return std::round(value * steps) / steps;
}

void Slider::SetValue(float value) {
  if (!std::isfinite(value)) {
    if (!m_warned)
      Log::Warning("Slider: a value that is not a number was ignored; keeping " + std::to_string(m_value), &Object());
    m_warned = true;
    return;
  }
  // Snapping comes before the comparison, so a drag within one step neither redraws nor notifies.
  const float v = Snap(Clamp01(value));
  if (v == m_value) return;
  m_value = v;
  ShowValue();
  onChange.Execute();
}

void Slider::ShowValue() {
  const bool vertical = m_fillDirection == FillDirection::Vertical;
  if (Widget* fg = m_foreground.Get()) {
    SpriteWidget* sprite = dynamic_cast<SpriteWidget*>(fg);
    // A filled sprite keeps its size; other widgets are resized to whole units, so 150 wide at
    // 0.25 gives 37.5, rounded to 38.
    if (sprite != nullptr && sprite->type() == SpriteType::Filled) sprite->SetFillAmount(m_value);
    else if (vertical) fg->SetHeight(int(std::lround(float(m_fullHeight) * m_value)));
    else fg->SetWidth(int(std::lround(float(m_fullWidth) * m_value)));
  }
  SceneObject* thumb = m_thumb.Get();
  Widget* track = m_background.Get() != nullptr ? m_background.Get() : m_foreground.Get();
  if (thumb == nullptr || track == nullptr) return;
  const std::array<Vec3, 4> c = track->worldCorners();   // bottom left, top left, top right, bottom right
  // Midpoints of the two end edges, so the thumb runs along the track's centre line.
  const Vec3 from = vertical ? (c[0] + c[3]) * 0.5f : (c[0] + c[1]) * 0.5f;
  const Vec3 to = vertical ? (c[1] + c[2]) * 0.5f : (c[2] + c[3]) * 0.5f;
  const Vec3 p = from + (to - from) * m_value;
  thumb->GetTransform().SetPosition({p.x, p.y, thumb->GetTransform().Position().z});
}

void Slider::SetValueFromWorldPoint(Vec3 world) {
  const bool vertical = m_fillDirection == FillDirection::Vertical;
  // Both the point and the track are measured in the slider's own space. With a collider centred
  // at 0 and 200 wide, local x 50 gives (50 + 100) / 200 = 0.75.
  const Vec3 local = GetTransform().InverseTransformPoint(world);
  float low = 0.0f, size = 0.0f;
  if (const BoxCollider* box = GetComponent<BoxCollider>()) {
    size = vertical ? box->Size().y : box->Size().x;
    low = (vertical ? box->Center().y : box->Center().x) - size * 0.5f;
  } else if (const Widget* track = m_background.Get()) {
    const std::array<Vec3, 4> c = track->worldCorners();
    const Vec3 a = GetTransform().InverseTransformPoint(c[0]);
    const Vec3 b = GetTransform().InverseTransformPoint(c[2]);
    low = vertical ? a.y : a.x;
    size = vertical ? b.y - a.y : b.x - a.x;
  }
  // A zero size gives a non-finite value, which SetValue refuses.
  SetValue(((vertical ? local.y : local.x) - low) / size);
}

void Slider::FromPointer() {
  Vec2 screen;
  Camera* camera = nullptr;
  // Outside a delivered press or drag there is no pointer position, so an OnPress sent by a script
  // leaves the value alone.
  if (!PointerEvents::CurrentEvent(screen, camera)) return;
  const Vec3 forward = camera->GetTransform().Forward();
  // Depth of the slider along the camera's view direction, so the screen point is projected to the
  // slider's distance.
  const float distance = Dot(GetTransform().Position() - camera->GetTransform().Position(), forward);
  SetValueFromWorldPoint(camera->ScreenToWorldPoint({screen.x, screen.y, distance}));
}

void Slider::OnPress(bool isPressed) {
  // Disabled receivers are called too, hence the test; a release changes nothing.
  if (IsEnabled() && isPressed) FromPointer();
}

void Slider::OnDrag(Vec2) {
  if (IsEnabled()) FromPointer();
}

}  // namespace engine::ui
