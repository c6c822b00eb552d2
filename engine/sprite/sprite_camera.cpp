/*
 * Exposes the configured orthographic size as a field for reading.
 */
#include "engine/sprite/sprite_camera.h"

#include "engine/core/reflect/field_sink.h"

namespace engine {

void SpriteCamera::Fields(FieldSink& f) { f.Add("m_orthographicSize", m_orthographicSize); }

}  // namespace engine
