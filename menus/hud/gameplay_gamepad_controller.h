#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class GameplayHUDPresenter;
class ItemMenuPresenter;
class Scrim;

/// The gameplay scene's second-screen controller: the scene carries its links, and nothing reads them.
class GameplayGamepadController final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<GameplayHUDPresenter> m_hudPresenter;
  engine::Ref<ItemMenuPresenter> m_itemPresenter;
  engine::Ref<Scrim> m_bmrLogo;
};

}  // namespace game
