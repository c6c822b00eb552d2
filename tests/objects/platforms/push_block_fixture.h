#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/base/pool/template_pool.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_manager.h"
#include "framework/services/service_locator.h"
#include "objects/platforms/push_block.h"
#include "objects/register_objects_types.h"
#include "tests/hero/hero_room_fixture.h"

namespace game::test {

/// A universe whose one room has known bounds, or no active room at all.
struct RoomStub final : engine::Component, IUniverse, IPixelRoom {
  IPixelRoom* activeRoom() const override { return hasRoom ? const_cast<RoomStub*>(this) : nullptr; }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  engine::Bounds bounds() const override { return area; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  engine::Bounds area{{0, 5, 0}, {40, 20, 0}};   // y from -5 to 15
  bool hasRoom = true;
};

/// The shipped hero and graph on the floor (top at y = 0, x -10 .. 10) with the physics-step phases
/// running, a terrain wall whose right face is at x = -4, and the shipped push block, taken from the
/// template pool as a room's placement takes it.
class PushBlockRoomTest : public HeroRoomTest {
protected:
  static constexpr float WALL_FACE = -4.0f;
  static constexpr float BLOCK_SIZE = 2.0f;
  static constexpr float SKIN = 0.0225f;

  PushBlockRoomTest() {
    RegisterObjectsTypes(m_engine.Service<engine::TypeRegistry>());
    ServiceLocator* locator = ServiceLocator::Get();
    engine::SceneObject& steps = engine::SceneObject::Create("FixedUpdate", &locator->Object());
    steps.AddComponent<EarlyFixedUpdateRunner>();
    steps.AddComponent<LateFixedUpdateRunner>();
    m_phases = &steps.AddComponent<FixedUpdateService>();
    locator->RegisterService<FixedUpdateService>(steps.AddComponent<FixedUpdateServiceRegistration>());
    Box("wall", {WALL_FACE - 0.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f}, TERRAIN);
  }

  /// The block from the pool with its left face at `left` and its bottom at `bottom`, initialised.
  PushBlock& PlaceBlock(float left, float bottom = 0.0f) {
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/objects/push_block.json");
    EXPECT_TRUE(asset);
    PushBlock* templ = asset->Root()->GetComponent<PushBlock>();
    EXPECT_NE(templ, nullptr);
    const engine::Vec3 at{left + BLOCK_SIZE * 0.5f, bottom + BLOCK_SIZE * 0.5f + SKIN, 0.0f};
    auto* block = static_cast<PushBlock*>(TemplatePool::Get(templ, at));
    EXPECT_NE(block, nullptr);
    block->OnInit(nullptr);
    return *block;
  }

  RoomStub& MakeRoom() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Universe");
    RoomStub& room = o.AddComponent<RoomStub>();
    m_engine.WakeTree(o);
    return room;
  }

  /// Moves the floor's top to `top` (0 where the fixture laid it).
  void MoveFloor(float top) {
    engine::SceneObject* floor = engine::SceneManager::Current().FindObject("floor");
    ASSERT_NE(floor, nullptr);
    floor->GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
  }

  static engine::Bounds BlockBounds(PushBlock& b) { return b.controller()->bounds(); }
  float HeroRight() { return HeroController().bounds().Max().x; }
  float HeroLeft() { return HeroController().bounds().Min().x; }

  FixedUpdateService* m_phases = nullptr;
};

}  // namespace game::test
