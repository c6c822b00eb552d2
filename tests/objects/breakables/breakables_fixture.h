#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/base/item_ids.h"
#include "core/base/pool/template_pool.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_universe.h"
#include "engine/core/scene/scene_object.h"
#include "objects/breakables/attack_detecter_doodad.h"
#include "tests/objects/blocks/blocks_fixture.h"
#include "world/rooms/pixel_room.h"

namespace game::test {

/// A universe whose active room is the one the test makes.
struct BreakablesUniverse final : engine::Component, IUniverse {
  IPixelRoom* activeRoom() const override { return room.Get(); }
  engine::Ref<PixelRoom> room;
};

/// The shipped hero on his floor (top at y = 0, x -10 .. 10) and the shipped breakables, hits dealt
/// straight to their hit boxes as the hero's strikes, shots and blasts deal them.
class BreakablesTest : public BlocksTest {
protected:
  /// The shipped hero at `level`, standing well left of where the tests put breakables, holding
  /// `gloves` heavy gloves. A hero already there is replaced.
  Quib& Hero(int level, int gloves = 0) {
    if (m_quib != nullptr) engine::DestroyNow(&m_quib->Object());
    m_quib = nullptr;
    m_items->items[std::string(ItemIds::HEAVY_GLOVES)] = gloves;
    return Spawn(level, -8.0f);
  }

  /// The hero's own strike on `target`.
  void Punch(AttackDetecterDoodad& target) {
    target.hitBox()->TakeDamage(DamageData(m_quib, DamageData::Method::Normal, 1));
  }

  /// Makes a universe whose active room lies in the zone `zone`.
  void EnterZone(const char* zone) {
    engine::SceneObject& zoneObject = engine::SceneObject::Create(zone);
    engine::SceneObject& section = engine::SceneObject::Create("Section1", &zoneObject);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Room", &section);
    PixelRoom& room = o.AddComponent<PixelRoom>();
    m_engine.WakeTree(o);
    engine::SceneObject& u = m_engine.CreateObjectAsleep("Universe");
    u.AddComponent<BreakablesUniverse>().room = engine::Ref<PixelRoom>(room);
    m_engine.WakeTree(u);
  }
};

}  // namespace game::test
