/*
 * Checks how coins are drawn towards a point, first as the arithmetic of a single step, then
 * through the magnet bracelet and the sponge as the hero carries them. The effect tests place a
 * coin within reach, advance game time and look at the coin and the effect between steps. The
 * magnet collects what it pulls, while the sponge only moves coins.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "economy/effects/coin_pull.h"
#include "economy/effects/magnet_bracelet.h"
#include "economy/effects/sponge.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/sphere_collider.h"
#include "tests/economy/coin_world_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

TEST(CoinPullTest, OneStepOfThePullTowardsTheCentre) {
  // The step length is s = 0.5 × step × (reach² − d²), with a reach of 6 here and d measured in x
  // and y only. It shrinks to 0 at the reach and turns negative past it. The coin on the centre
  // has d = 0 and so no direction to move in, yet must come out with plain numbers.
  const struct {
    const char* name;
    Vec3 coin;
    float step;
    Vec3 expected;
  } cases[] = {
      {"exactly on the centre: stays", {0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 0.0f}},
      // s = 0.5 × 0.1 × (36 − 1) = 1.75 ≥ d = 1
      {"within one step: lands on it", {1.0f, 0.0f, 0.5f}, 0.1f, {0.0f, 0.0f, 0.0f}},
      // s = 0.5 × 0.01 × (36 − 16) = 0.1
      {"farther: moves by s along the line", {0.0f, 4.0f, 0.0f}, 0.01f, {0.0f, 3.9f, 0.0f}},
      // s = 0.5 × 0.1 × (36 − 64) = −1.4: beyond the reach, pushed away
      {"beyond the reach: pushed away", {8.0f, 0.0f, 2.0f}, 0.1f, {9.4f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 at = PulledCoinPosition(c.coin, {0.0f, 0.0f, 0.0f}, 6.0f, c.step);
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    // The coins with a z of 0.5 and 2 also end at exactly 0, the centre's z.
    EXPECT_EQ(at.z, 0.0f);
  }
}

/// The hero (with no collider of his own, so no coin detector ever meets him) carrying an effect object.
class ItemEffectsTest : public test::CoinWorldTest {
protected:
  ItemEffectsTest() {
    m_hero = &SceneObject::Create("Quib");
    m_hero->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    m_hero->AddComponent<test::HeroStub>();
  }

  SceneObject* m_hero = nullptr;
};

TEST_F(ItemEffectsTest, TheMagnetPullsCoinsOnceTheBraceletIsOwnedAndCollectsThemAtTheHero) {
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "owned" : "not owned");
    // Removing the whole quantity makes the first pass start without a bracelet, whatever the
    // fixture put in the inventory.
    if (!owned) m_inventory->RemoveItem("MagnetBracelet", m_inventory->GetQuantity("MagnetBracelet"));
    if (owned) m_inventory->AddItem("MagnetBracelet", 1, false);
    SceneObject& items = SceneObject::Create("QuibItems", m_hero);
    items.SetLayer(12);
    MagnetBracelet& magnet = items.AddComponent<MagnetBracelet>();
    PixelLoot& coin = Coin({3.0f, 3.0f, 0.0f}, {});
    Body(coin).SetIsKinematic(true);   // hold it where it is, as a landed coin
    StepGameSeconds(0.25f);
    EXPECT_EQ(magnet.activated(), owned);
    EXPECT_FALSE(coin.collected()) << "not yet collectable";
    // This brings the total to 0.45 s, by which time the coin can be collected.
    StepGameSeconds(0.2f);
    EXPECT_EQ(coin.collected(), owned);
    EXPECT_EQ(m_inventory->GetQuantity("coin"), owned ? 1 : 0);
    if (!owned) {
      EXPECT_NEAR(coin.GetTransform().Position().x, 3.0f, 1e-4f);
    }
    // The object goes at once, so the next pass has a single magnet at work.
    engine::DestroyNow(&items);
    TemplatePool::Return(&coin);
  }
}

TEST_F(ItemEffectsTest, ASpongeDrawsCoinsForFifteenSecondsWarnsForTheLastThreeAndNeverCollects) {
  Sponge::AttachSponge(&m_hero->GetTransform(), true);
  Sponge* sponge = m_hero->GetComponentInChildren<Sponge>(true);
  ASSERT_NE(sponge, nullptr);
  EXPECT_EQ(sponge->radius(), 6.0f);
  // At 4 units the coin is inside the super sponge's reach of 6 but would be outside the normal
  // one's 3.
  PixelLoot& coin = Coin({4.0f, 3.0f, 0.0f}, {});
  StepGameSeconds(1.0f);
  EXPECT_TRUE(Body(coin).IsKinematic());
  EXPECT_NEAR(coin.GetTransform().Position().x, 0.0f, 1e-3f);
  EXPECT_FALSE(coin.collected()) << "the sponge leaves collecting to the coin";

  // A normal sponge during the super one: the smaller reach, and the 15 s start again.
  StepGameSeconds(5.0f);
  // The existing sponge is changed rather than joined by a second, so the pointer taken earlier
  // remains valid. Without a restart, the 6 s already used would end it 9 s from here.
  Sponge::AttachSponge(&m_hero->GetTransform(), false);
  EXPECT_EQ(m_hero->GetComponentsInChildren<Sponge>(true).size(), 1u);
  EXPECT_FALSE(sponge->superStyle());
  EXPECT_EQ(sponge->radius(), 3.0f);
  // The warning is due at 15 − 3 = 12 s, so it is checked at 11.9 s and 12.1 s; the end is checked
  // the same way at 14.9 s and 15.1 s.
  StepGameSeconds(11.9f);
  EXPECT_FALSE(sponge->warning());
  StepGameSeconds(0.2f);
  EXPECT_TRUE(sponge->warning());
  EXPECT_TRUE(sponge->active());
  StepGameSeconds(2.8f);
  EXPECT_TRUE(sponge->active());
  StepGameSeconds(0.2f);
  EXPECT_FALSE(sponge->active());
  EXPECT_FALSE(sponge->warning());
}

}  // namespace
}  // namespace game
