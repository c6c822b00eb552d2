#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

/// Marks the root of a UI layer. `referenceHeight` is how many UI units the screen's height holds,
/// used to rasterise text crisply for the screen; the UI camera's size is scene data and the canvas
/// never changes it.
class Canvas final : public Component {
public:
  void Fields(FieldSink& f);
  int referenceHeight() const { return m_referenceHeight; }
  void SetReferenceHeight(int height) { m_referenceHeight = height > 0 ? height : m_referenceHeight; }

private:
  int m_referenceHeight = 720;   // UI units per screen height
};

}  // namespace engine::ui
