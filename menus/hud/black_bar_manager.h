#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
}

namespace game {

/// The cinematic bars: their animator's bool "barsVisible" slides them in and out.
class BlackBarManager final : public engine::Component {
public:
  static constexpr const char* BARS_VISIBLE = "barsVisible";

  void Awake() override;
  bool barsVisible() const;
  void SetBarsVisible(bool visible);

private:
  engine::Ref<engine::Animator> m_barsAnimator;
};

}  // namespace game
