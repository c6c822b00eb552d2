/*
 * Looks the label up once in Awake and copies the card's colour to it on each Update; a frame
 * where either reference is empty leaves the label as it is.
 */
#include "menus/cinema/copy_color.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_widget.h"

namespace game {

void CopyColor::Fields(engine::FieldSink& f) { f.Add("m_colorToCopy", m_colorToCopy); }

void CopyColor::Awake() { thisLabel = GetComponent<engine::ui::Label>(); }

void CopyColor::Update() {
  engine::ui::Label* label = thisLabel.Get();
  const engine::ui::TextureWidget* card = m_colorToCopy.Get();
  if (label != nullptr && card != nullptr) label->SetColor(card->color());
}

}  // namespace game
