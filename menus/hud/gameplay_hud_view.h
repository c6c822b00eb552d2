#pragma once

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class CurrencyHudPresenter;
class LifePresenter;

/// The gameplay HUD's view: the hearts, the coin count and the point collected coins fly to.
class GameplayHUDView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<engine::SceneObject> lootChestTarget() const { return m_lootChestTarget; }

  engine::Ref<LifePresenter> m_lifePresenter;
  engine::Ref<CurrencyHudPresenter> m_currencyPresenter;
  engine::Ref<engine::SceneObject> m_lootChestTarget;
};

}  // namespace game
