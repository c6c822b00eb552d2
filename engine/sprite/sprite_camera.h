#pragma once

#include "engine/core/scene/component.h"
#include "engine/render/camera_size_source.h"

namespace engine {

class FieldSink;

/// The frame toolkit's camera settings on a camera's object: a configured orthographic size that the
/// camera uses in place of its own (camera bounds read it too) for as long as the object carries it.
/// A size of 0 or less leaves the camera's own size in force.
class SpriteCamera final : public Component, public CameraSizeSource {
public:
  void Fields(FieldSink& f);

  float orthographicSize() const { return m_orthographicSize; }
  void SetOrthographicSize(float size) { m_orthographicSize = size; }

  float CameraOrthographicSize() const override { return m_orthographicSize; }

private:
  float m_orthographicSize = 5.0f;   // world units, half the view height
};

}  // namespace engine
