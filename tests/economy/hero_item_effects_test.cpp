#include <gtest/gtest.h>

#include "core/base/layers/quib_layers.h"
#include "economy/effects/bit_force.h"
#include "economy/items/consumable.h"
#include "world/contracts/i_gui_presenter.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/hero/quib_fixture.h"

namespace game {
namespace {

constexpr int LAVA = 1 << QuibLayers::_lava;

class BitForceTest : public test::QuibTest {
protected:
  int Mask() { return HeroController().collisionLayerMask(); }
};

TEST_F(BitForceTest, LavaIsGroundForFifteenSecondsAndASecondUseRestartsItWithoutKeepingLavaAfterwards) {
  Quib& quib = MakeQuib();
  const int before = Mask();
  ASSERT_EQ(before & LAVA, 0);
  BitForce::AttachBitForce(&quib.GetTransform());
  EXPECT_TRUE(quib.isBitForceActivated);
  EXPECT_EQ(Mask(), before | LAVA);
  Wait(5.0f);
  BitForce::AttachBitForce(&quib.GetTransform());   // saves nothing new: the mask already holds lava
  Wait(14.8f);
  EXPECT_TRUE(quib.isBitForceActivated) << "15 s from the second use";
  Wait(0.4f);
  EXPECT_FALSE(quib.isBitForceActivated);
  EXPECT_EQ(Mask(), before);
}

TEST_F(BitForceTest, TheHerosDeathEndsItAndOnceDestroyedItHearsNoMoreDeaths) {
  Quib& quib = MakeQuib();
  const int before = Mask();
  EXPECT_EQ(Consumable::Use("BitForce"), "");   // as the inventory uses one, in a level outside the town
  EXPECT_TRUE(quib.isBitForceActivated);
  EventBus::instance().Raise(QuibDeathEvent({}));
  EXPECT_FALSE(quib.isBitForceActivated);
  EXPECT_EQ(Mask(), before);

  const std::size_t others = EventBus::instance().ListenerCount<QuibDeathEvent>();
  BitForce::AttachBitForce(&quib.GetTransform());
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), others + 1);
  engine::DestroyNow(quib.Object().GetComponent<BitForce>());
  EXPECT_EQ(EventBus::instance().ListenerCount<QuibDeathEvent>(), others);
  EventBus::instance().Raise(QuibDeathEvent({}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct MenuManagerStub final : engine::Component, IGuiPresenter {
  void StartRoomTransition(std::function<void()> callback) override {
    ++transitions;
    pending = std::move(callback);
  }
  void DisableGui() override {}
  int transitions = 0;
  std::function<void()> pending;
};

using EscapeWarpTest = test::QuibTest;

TEST_F(EscapeWarpTest, TheHeroDematerialisesAndThreeSecondsLaterTheMenuManagerFadesToTheMap) {
  Quib& quib = MakeQuib();
  MenuManagerStub& menus = engine::SceneObject::Create("MenuManager").AddComponent<MenuManagerStub>();
  const double usedAt = m_engine.GetClock().time();
  EXPECT_EQ(Consumable::Use("EscapeWarp"), "");
  EXPECT_TRUE(quib.bitstreamed);
  StepUntil([&] { return menus.transitions > 0; }, 400);
  EXPECT_EQ(menus.transitions, 1);
  EXPECT_NEAR(m_engine.GetClock().time() - usedAt, 3.0, 0.1) << "3 s of engine time after the use";
  EXPECT_TRUE(static_cast<bool>(menus.pending)) << "its callback loads the map";
}

}  // namespace
}  // namespace game
