/*
 * Puts the game's text interface on top of a toolkit label. The facade builds one WidgetTxt on
 * first request, and that object reaches the label through a reference it checks on each call.
 * When the label is gone, reads fall back to neutral values, such as empty text or white, and
 * writes to it are dropped. Clipping is refused with an exception whether or not a label exists.
 */
#include "presentation/ui/ov_widget_txt.h"

#include <typeinfo>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "engine/ui/label.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/backing_component.h"

namespace game {

WidgetTxt::WidgetTxt(engine::ui::Label* label, bool enableLogging, engine::Transform& owner)
    : m_text(label), m_enableLogging(enableLogging), m_owner(&owner) {}

std::string WidgetTxt::text() {
  engine::ui::Label* l = m_text.Get();
  return l != nullptr ? l->text() : std::string();
}

void WidgetTxt::SetText(std::string_view text) {
  engine::ui::Label* l = m_text.Get();
#ifndef NDEBUG
  // Runs before the write below because the message quotes the old text from the label.
  if (m_enableLogging) {
    const std::string frame = std::to_string(engine::Time::frameCount());
    if (l == nullptr)
      engine::Log::Info(frame + " The text object has no toolkit label to change.");
    else
      engine::Log::Info(frame + " Text on " + engine::SimpleTypeName(typeid(*l)) + " " + l->Object().Name() + " is being changed from " +
                        l->text() + " to " + std::string(text));
  }
#endif
  if (l != nullptr) l->SetText(std::string(text));
}

engine::Vec3 WidgetTxt::WorldSize() {
  engine::ui::Label* l = m_text.Get();
  // Without a label both textWidth and textHeight come out as zero.
  if (l == nullptr) return {};
  const engine::Vec2 size = l->localSize();
  return l->GetTransform().TransformPoint(engine::Vec3{size.x, size.y, 0.0f});
}

float WidgetTxt::textWidth() { return WorldSize().x; }
float WidgetTxt::textHeight() { return WorldSize().y; }

engine::Transform& WidgetTxt::transform() { return BackingTransform(m_text, *m_owner); }

bool WidgetTxt::isHidden() {
  engine::ui::Label* l = m_text.Get();
  // A missing label counts as hidden.
  return l == nullptr || !l->IsEnabled();
}

void WidgetTxt::Hide(bool tf) { HideBacking(m_text, tf); }

void WidgetTxt::SetClippingRect(Rect3D) { throw NotSupportedError(UI_NOT_SUPPORTED); }
void WidgetTxt::Unclip() { throw NotSupportedError(UI_NOT_SUPPORTED); }

engine::Color WidgetTxt::tintColor() {
  engine::ui::Label* l = m_text.Get();
  return l != nullptr ? l->color() : engine::Color::White();
}

void WidgetTxt::SetTintColor(engine::Color color) {
  if (engine::ui::Label* l = m_text.Get()) l->SetColor(color);
}

float WidgetTxt::maxWidth() {
  engine::ui::Label* l = m_text.Get();
  return l != nullptr ? float(l->width()) : 0.0f;
}

void WidgetTxt::SetMaxWidth(float width) {
  // The cast drops the fraction toward zero, so 120.9 is passed on as 120.
  if (engine::ui::Label* l = m_text.Get()) l->SetWidth(int(width));
}

void OvWidgetTxt::Fields(engine::FieldSink& f) { f.Add("m_enableLogging", m_enableLogging); }

UIText& OvWidgetTxt::uiText() {
  // The label and the logging flag are taken once, at the first call. Changing m_enableLogging
  // afterwards does not reach the existing back-end.
  if (!m_uiText) m_uiText = std::make_unique<WidgetTxt>(GetComponent<engine::ui::Label>(), m_enableLogging, GetTransform());
  return *m_uiText;
}

}  // namespace game
