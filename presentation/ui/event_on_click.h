#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/callback_list.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;

/// Wires the clicks of the button on its own object to an authored toolkit callback list, while enabled.
class EventOnClick final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void HandleClicked();

  engine::ui::CallbackList m_clickDelegate;

private:
  engine::Ref<OvUIBtn> m_cachedButton;
};

}  // namespace game
