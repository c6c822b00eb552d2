/*
 * Adapts a text mesh to the UI text interface. Calls that the mesh can serve are forwarded, and a
 * missing mesh gives neutral answers instead of failing. Size and width-limit calls log an error
 * and carry on, whereas clipping calls throw, so callers must not treat the two kinds of
 * unsupported call alike.
 */
#include "presentation/ui/ov_engine_txt.h"

#include <string>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/text/text_mesh.h"
#include "framework/utils/framework_errors.h"
#include "presentation/ui/backing_component.h"

namespace game {

namespace {
// Prefix for the error messages below: the engine's real time as text.
std::string Now() { return engine::FormatFloat(engine::Time::realTime()); }
}  // namespace

EngineTxt::EngineTxt(engine::TextMesh* text, engine::Transform& owner) : m_text(text), m_owner(&owner) {}

std::string EngineTxt::text() {
  engine::TextMesh* t = m_text.Get();
  return t != nullptr ? t->text() : std::string();
}

void EngineTxt::SetText(std::string_view text) {
  if (engine::TextMesh* t = m_text.Get()) t->SetText(std::string(text));
}

float EngineTxt::textWidth() {
  engine::Log::Error(Now() + " size has not been implemented.");
  return 0.0f;
}

float EngineTxt::textHeight() {
  engine::Log::Error(Now() + " size has not been implemented.");
  return 0.0f;
}

// The owner's transform is passed along with the mesh reference, which may be empty.
engine::Transform& EngineTxt::transform() { return BackingTransform(m_text, *m_owner); }

bool EngineTxt::isHidden() {
  engine::TextMesh* t = m_text.Get();
  // An inactive ancestor is enough to count as hidden, and so is having no mesh.
  return t == nullptr || !t->Object().IsActiveInHierarchy();
}

void EngineTxt::Hide(bool tf) { HideBacking(m_text, tf); }

void EngineTxt::SetClippingRect(Rect3D) { throw NotSupportedError("Clipping is not supported on a text mesh."); }
void EngineTxt::Unclip() { throw NotSupportedError("Clipping is not supported on a text mesh."); }

engine::Color EngineTxt::tintColor() {
  engine::TextMesh* t = m_text.Get();
  // White stands in for the colour when there is no mesh.
  return t != nullptr ? t->color() : engine::Color::White();
}

void EngineTxt::SetTintColor(engine::Color color) {
  if (engine::TextMesh* t = m_text.Get()) t->SetColor(color);
}

float EngineTxt::maxWidth() {
  engine::Log::Error(Now() + " maxWidth has not been implemented.");
  return 0.0f;
}

void EngineTxt::SetMaxWidth(float width) {
  engine::Log::Error(Now() + " maxWidth has not been implemented. Ignoring value of " + engine::FormatFloat(width));
}

UIText& OvEngineTxt::uiText() {
  // Made on the first call and reused after that. The mesh is looked up only here, so a text mesh
  // added to the object later is not picked up.
  if (!m_uiText) m_uiText = std::make_unique<EngineTxt>(GetComponent<engine::TextMesh>(), GetTransform());
  return *m_uiText;
}

}  // namespace game
