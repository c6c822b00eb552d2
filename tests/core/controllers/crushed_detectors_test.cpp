#include "core/controllers/crushed_detectors.h"

#include <gtest/gtest.h>

#include "tests/core/characters/character_stubs.h"
#include "tests/core/controllers/controller_room.h"

namespace game {
namespace {

using test::ControllerRoom;
using CharacterStub = test::StubCharacter;

TEST(QuibCrushedDetector, AWallMoreThanAQuarterIntoTheBoxCrushes) {
  struct Case {
    const char* name;
    float into;  // fraction of the width the wall reaches into the box from the right
    bool crushed;
  };
  const Case cases[] = {{"20 %", 0.2f, false}, {"30 %", 0.3f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRoom room;
    RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
    CharacterStub& character = hero.Object().AddComponent<CharacterStub>();
    QuibCrushedDetector& detector = hero.Object().AddComponent<QuibCrushedDetector>();
    detector.m_baseCharacter = engine::Ref<BaseCharacter>(&character);
    room.scene.Box("wall", {0.5f - c.into + 1.0f, 40, 0}, {2, 3, 1}, 10);
    EXPECT_EQ(detector.RaycastCheck(), c.crushed);
    detector.CheckForCrush();
    EXPECT_EQ(character.deaths, c.crushed ? 1 : 0);
  }
}

TEST(BoxCrushedDetector, OnlyTheInnerBoxCrushes) {
  struct Case {
    const char* name;
    float blockLeft;
    bool crushed;
  };
  const Case cases[] = {{"into the inner box", 0.2f, true}, {"only into the outer box", 0.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRoom room;
    RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
    CharacterStub& character = hero.Object().AddComponent<CharacterStub>();
    engine::SceneObject& d = room.scene.engine.CreateObject("detector", &hero.Object());
    engine::BoxCollider& box = d.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    room.scene.Body(d, true, false);
    BoxCrushedDetector& detector = d.AddComponent<BoxCrushedDetector>();
    detector.m_boxController = engine::Ref<BaseBoxController>(&hero);
    room.scene.Box("block", {c.blockLeft + 1.0f, 40, 0}, {2, 0.6f, 1}, 10);
    room.scene.Steps(3);
    EXPECT_EQ(box.Size(), engine::Vec3(0.5f, 0.5f, 255));
    EXPECT_EQ(d.Layer(), 20) << "the controller's layer";
    if (c.crushed)
      EXPECT_GE(character.deaths, 2) << "again on every report while the crush lasts";
    else
      EXPECT_EQ(character.deaths, 0);
  }
}

}  // namespace
}  // namespace game
