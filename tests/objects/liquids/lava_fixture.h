#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "engine/core/data/template_asset.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "objects/liquids/lava.h"
#include "objects/liquids/water_ball.h"
#include "objects/register_objects_types.h"
#include "tests/hero/quib_fixture.h"
#include "tests/presentation/content_types.h"
#include "world/register_world_types.h"
#include "world/water/liquid.h"

namespace game::test {

/// Lava pools and water balls built in code beside the code-built hero (floor top at y = 0).
class LavaTest : public QuibTest {
protected:
  LavaTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterContentTypes(registry);
    RegisterWorldTypes(registry);
    RegisterObjectsTypes(registry);
  }

  /// A pool with its lower-left corner at `at`, initialised as its placement would; `box` false gives
  /// it a capsule instead of a box.
  Lava& MakeLava(engine::Vec2 at, int width, int height, bool box = true, bool surface = false) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Lava" + std::to_string(++m_pools));
    o.GetTransform().SetPosition({at.x, at.y, 0});
    if (box) o.AddComponent<engine::BoxCollider>();
    else o.AddComponent<engine::CapsuleCollider>();
    Lava& lava = o.AddComponent<Lava>();
    lava.width = width;
    lava.height = height;
    if (surface) lava.m_liquidSurfaceTemplate = SurfaceTemplate();
    m_engine.WakeTree(o);
    lava.OnInit(nullptr);
    return lava;
  }

  /// A surface strip of one wave.
  engine::AssetRef<engine::TemplateAsset> SurfaceTemplate() {
    // Under an inactive holder: the prototype sleeps, its copies come out active.
    engine::SceneObject& holder = m_engine.CreateObject("Templates");
    holder.SetActive(false);
    engine::SceneObject& root = m_engine.CreateObjectAsleep("LavaSurface", &holder);
    root.AddComponent<engine::MeshFilter>();
    root.AddComponent<engine::MeshRenderer>();
    root.AddComponent<Liquid>().m_defaultSineWaves = {LiquidSineWave{}};
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(root), false));
  }

  /// A pooled water ball at `at`, as a spawner takes it: no splash, so it goes back at its first touch.
  WaterBall& DropBall(engine::Vec2 at) {
    if (m_ballTemplate == nullptr) {
      engine::SceneObject& o = m_engine.CreateObjectAsleep("WaterBall");
      o.AddComponent<engine::CapsuleCollider>();
      o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
      m_ballTemplate = &o.AddComponent<WaterBall>();
      m_engine.WakeTree(o);
      o.SetActive(false);
    }
    auto* ball = static_cast<WaterBall*>(TemplatePool::Get(m_ballTemplate, {at.x, at.y, 0}));
    ball->OnInit(nullptr);
    return *ball;
  }

  /// Steps until the ball is back in the pool (or `frames` pass).
  void UntilPooled(WaterBall& ball, int frames = 300) {
    for (int i = 0; i < frames && ball.Object().IsActiveInHierarchy(); ++i) Step();
  }

  int m_pools = 0;
  WaterBall* m_ballTemplate = nullptr;
};

}  // namespace game::test
