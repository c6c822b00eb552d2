#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {

/// Every woken toggle of the Engine, for radio groups.
struct ToggleGroups {
  std::vector<Toggle*> toggles;
};

ToggleGroups& Groups() { return Engine::Current().Service<ToggleGroups>(); }

}  // namespace

void Toggle::Fields(FieldSink& f) {
  f.Add("value", m_value);
  f.Add("group", m_group);
  f.Add("activeSprite", m_activeSprite);
  f.Add("startsActive", m_startsActive);
  f.Add("onChange", onChange);
}

void Toggle::Awake() {
  Groups().toggles.push_back(this);
  m_value = m_startsActive || m_value;
  ShowValue();
}

void Toggle::OnDestroy() { std::erase(Groups().toggles, this); }

void Toggle::SetActiveSprite(Widget* sprite) {
  m_activeSprite = sprite;
  ShowValue();
}

void Toggle::ShowValue() {
  if (Widget* sprite = m_activeSprite.Get()) sprite->SetAlpha(m_value ? 1.0f : 0.0f);
}

void Toggle::SetValue(bool value) {
  if (value == m_value) return;
  m_value = value;
  ShowValue();
  if (value && m_group != 0) {
    // Copy: a handler of another toggle's onChange may destroy toggles.
    const std::vector<Toggle*> others = Groups().toggles;
    for (Toggle* other : others)
      if (other != this && other->m_group == m_group && !other->IsDestroyed()) other->SetValue(false);
  }
  onChange.Execute();
}

void Toggle::OnClick() {
  if (!IsEnabled()) return;
  if (m_group != 0 && m_value) return;   // a radio button stays on until another is chosen
  SetValue(!m_value);
}

}  // namespace engine::ui
