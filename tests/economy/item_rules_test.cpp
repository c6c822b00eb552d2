/*
 * Checks the rules that hang on an item's id: whether a consumable may be used now, which kind an
 * id belongs to, and what an instant pickup does to the hero's health. The calls under test take
 * no hero or level, so each case builds that state around them: a hero object, a GameplayManager
 * object and the level id in the save. A case then makes the call, compares the result and
 * destroys its objects before the next one starts, because a leftover hero or manager would change
 * the next answer.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "core/contracts/i_quib.h"
#include "economy/items/consumable.h"
#include "economy/items/currency.h"
#include "economy/items/instause.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/strings.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/economy/economy_fixture.h"
#include "tests/world/town_and_forest_levels.h"

namespace game {
namespace {

using engine::SceneObject;

struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

class ItemRulesTest : public test::EconomyTest {
protected:
  ItemRulesTest() { test::AddTownAndForestLevels(*m_locator); }

  // The maximum is set before the current health, so the health the caller asked for is the last
  // value written. The returned reference lives only as long as the hero object, which the tests
  // destroy at the end of each case.
  HealthController& AddHero(float health, float max) {
    SceneObject& hero = SceneObject::Create("Quib");
    hero.AddComponent<HeroStub>();
    HealthController& controller = hero.AddComponent<HealthController>();
    controller.Init(max);
    controller.SetCurrentHealth(health);
    return controller;
  }
};

TEST_F(ItemRulesTest, CurrentlyUsableDependsOnTheItemTheHerosHealthAndWhereHeIs) {
  enum Health { Full, Hurt, NoHero };
  enum Place { Town, Level, NoLevel };
  struct Case {
    std::string_view id;
    Health health;
    Place place;
    bool usable;
    const char* error;   // localisation key, or "" for none
  };
  constexpr const char* FULL = "ItemShopFullHealth";
  constexpr const char* TOWN = "ItemShopUnusableInTown";
  // The table holds all eighteen combinations of two items, three health states and three places.
  // In a level the potion is refused only at full health; a missing hero does not block it. The
  // detector ignores health, and its usable rows still expect the town text, so a filled reason
  // does not mean a refusal: only the returned bool does.
  const Case cases[] = {
      {Consumable::HealthPotion, Full, Town, false, TOWN},
      {Consumable::HealthPotion, Hurt, Town, false, TOWN},
      {Consumable::HealthPotion, NoHero, Town, false, TOWN},
      {Consumable::HealthPotion, Full, Level, false, FULL},
      {Consumable::HealthPotion, Hurt, Level, true, ""},
      {Consumable::HealthPotion, NoHero, Level, true, ""},
      {Consumable::HealthPotion, Full, NoLevel, false, TOWN},
      {Consumable::HealthPotion, Hurt, NoLevel, false, TOWN},
      {Consumable::HealthPotion, NoHero, NoLevel, false, TOWN},
      {Consumable::VillagerDetector, Full, Town, false, TOWN},
      {Consumable::VillagerDetector, Hurt, Town, false, TOWN},
      {Consumable::VillagerDetector, NoHero, Town, false, TOWN},
      {Consumable::VillagerDetector, Full, Level, true, TOWN},
      {Consumable::VillagerDetector, Hurt, Level, true, TOWN},
      {Consumable::VillagerDetector, NoHero, Level, true, TOWN},
      {Consumable::VillagerDetector, Full, NoLevel, false, TOWN},
      {Consumable::VillagerDetector, Hurt, NoLevel, false, TOWN},
      {Consumable::VillagerDetector, NoHero, NoLevel, false, TOWN},
  };
  auto check = [&](std::string_view id, Health health, Place place, bool usable, const char* error) {
    SCOPED_TRACE(std::string(id) + " health " + std::to_string(health) + " place " + std::to_string(place));
    HealthController* hero = health == NoHero ? nullptr : &AddHero(health == Full ? 5.0f : 2.0f, 5.0f);
    SceneObject* manager = nullptr;
    if (place != NoLevel) manager = &SceneObject::Create("GameplayManager");
    if (manager != nullptr) manager->AddComponent<test::PauseStateStub>();
    // NoLevel also gets the forest id, so its refusal comes from the absent GameplayManager object
    // and not from the saved level.
    m_save->levelData().currentLevelId = place == Town ? "Town" : "Forest 1-1";

    // Starting from a non-empty string proves that a row without an error has its reason cleared,
    // not merely left alone.
    std::string reason = "stale";
    EXPECT_EQ(Consumable::CurrentlyUsable(id, reason), usable);
    EXPECT_EQ(reason, *error == '\0' ? "" : engine::ui::Strings::Get(error));
    if (hero != nullptr) {
      EXPECT_FLOAT_EQ(hero->currentHealth(), health == Full ? 5.0f : 2.0f) << "asking uses nothing";
      // Destroyed at once, since the following case may be NoHero and must not find this one.
      engine::DestroyNow(hero->Object());
    }
    if (manager != nullptr) engine::DestroyNow(*manager);
  };
  for (const Case& c : cases) check(c.id, c.health, c.place, c.usable, c.error);
  // Nothing else is used this way, wherever and however the hero is.
  for (std::string_view id : {Consumable::Sponge, Currency::Coin}) {
    for (Health health : {Full, Hurt, NoHero}) {
      for (Place place : {Town, Level, NoLevel}) check(id, health, place, false, "");
    }
  }
}

TEST_F(ItemRulesTest, KindsAnswerTheirIds) {
  m_items->InitService(*m_locator);
  struct Case {
    std::string_view id;
    bool consumable, nonHeartConsumable, currency, instause;
  };
  // Ids are case sensitive: heartPiece is a currency while HeartPiece is an instant pickup. The
  // heart container counts as a consumable but fails the narrower non-heart check, and the empty
  // id belongs to no kind.
  const Case cases[] = {
      {"healthPotion", true, true, false, false},
      {"FirstHeartContainer", true, false, false, false},
      {"coin", false, false, true, false},
      {"heartPiece", false, false, true, false},
      {"HeartPiece", false, false, false, true},
      {"SmallFood", false, false, false, true},
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Consumable::IsConsumable(c.id), c.consumable);
    EXPECT_EQ(Consumable::IsNonHeartContainterConsumable(c.id), c.nonHeartConsumable);
    EXPECT_EQ(Currency::IsCurrency(c.id), c.currency);
    EXPECT_EQ(Instause::IsInstause(c.id), c.instause);
  }
}

TEST_F(ItemRulesTest, InstantPickupsHealOrRaiseTheHerosHealth) {
  struct Case {
    std::string_view id;
    float health, max;
  };
  // Every row starts at 1 of 5. SmallFood ends at 2 and LargeFood at 4, HeartPiece lifts the
  // maximum to 6 and leaves the current health at 1, and a Sponge is no instant pickup, so nothing
  // changes.
  const Case cases[] = {
      {Instause::SmallFood, 2.0f, 5.0f},
      {Instause::LargeFood, 4.0f, 5.0f},
      {Instause::HeartPiece, 1.0f, 6.0f},
      {"Sponge", 1.0f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A new hero for each row keeps the maximum raised by HeartPiece out of the Sponge row.
    HealthController& hero = AddHero(1.0f, 5.0f);
    Instause::Use(c.id);
    EXPECT_FLOAT_EQ(hero.currentHealth(), c.health);
    EXPECT_FLOAT_EQ(hero.maxHealth(), c.max);
    engine::DestroyNow(hero.Object());
  }
  Instause::Use(Instause::LargeFood);   // without a hero: nothing to do, nothing breaks
}

}  // namespace
}  // namespace game
