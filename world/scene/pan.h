#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Scrolls its renderer's "_MainTex" sideways by 0.001 / Speed a frame. Speed 0 scrolls nothing: it
/// would divide by zero, so it warns once instead.
class pan final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  float move() const { return m_move; }

  float Speed = 0.0f;

private:
  float m_move = 0.0f;
  bool m_warned = false;
};

}  // namespace game
