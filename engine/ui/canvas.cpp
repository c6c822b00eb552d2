/*
 * Hands the canvas's reference height to the field sink by name.
 */
#include "engine/ui/canvas.h"

#include "engine/core/reflect/field_sink.h"

namespace engine::ui {

void Canvas::Fields(FieldSink& f) { f.Add("referenceHeight", m_referenceHeight); }

}  // namespace engine::ui
