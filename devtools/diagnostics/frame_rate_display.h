#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;
class OvUITxt;

/// A place for a frame-rate readout in development builds; it shows nothing yet, and outside a
/// development build it removes its object as it wakes.
class FrameRateDisplay final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

private:
  engine::Ref<OvUITxt> m_debugText;    // set on the scene object for the readout to come
  engine::Ref<OvUIBtn> m_resetButton;
};

}  // namespace game
