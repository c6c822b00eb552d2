#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/voice.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/sprite/tile_map.h"
#include "presentation/audio/audio_singleton.h"
#include "presentation/contracts/i_quib_camera.h"
#include "tests/hero/quib_fixture.h"
#include "world/rooms/pixel_room.h"
#include "world/water/room_water.h"

namespace game::test {

/// A follow camera whose view box the test sets.
struct CameraStub final : engine::Component, IQuibCamera {
  void Awake() override { IQuibCamera::Install(*this); }
  void OnDestroy() override { IQuibCamera::Uninstall(*this); }
  engine::Bounds cameraBounds() override { return view; }
  void SetFollowQuib(bool) override {}
  engine::Bounds view{{0, 0, 0}, {32, 18, 100}};
};

/// The hero of the recording graph ("waterEnter" -> Swim, "waterExit" -> Idle) on the floor (top y = 0,
/// x -10 .. 10) of a room whose area runs x -10 .. 10 and y -5 .. 5, with the splash sound in the shared
/// sound table.
class WaterTest : public QuibTest {
protected:
  void SetUp() override {
    QuibTest::SetUp();
    AudioSingleton::instance()->audioList().push_back({AudioSingletonEnum::WaterSplash, m_splash});
  }

  PixelRoom& MakeRoom() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Pool");
    o.GetTransform().SetPosition({-9.5f, -4.5f, 0});
    engine::SceneObject& tiles = m_engine.CreateObjectAsleep("Tilemap", &o);
    engine::TileMap& map = tiles.AddComponent<engine::TileMap>();
    engine::TileMapLayer layer;
    layer.name = "Ground";
    layer.rows.assign(10, std::string(20, '.'));
    map.SetLayers({layer});
    PixelRoom& room = o.AddComponent<PixelRoom>();
    m_engine.WakeTree(o);
    m_room = &room;
    return room;
  }

  /// The water object with its top at `level`, in the room when there is one.
  RoomWater& MakeWater(float level, PixelRoom* room, bool splashTemplate = true) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Water", room != nullptr ? &room->Object() : nullptr);
    o.GetTransform().SetPosition({0, level, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({3, 3, 1});
    o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    RoomWater& water = o.AddComponent<RoomWater>();
    if (room != nullptr) water.m_parentRoom = engine::Ref<PixelRoom>(*room);
    if (splashTemplate) water.m_splashEffectTemplate = SplashTemplate();
    m_engine.WakeTree(o);
    return water;
  }

  /// A template whose copies are plain objects named after "Splash".
  engine::AssetRef<engine::TemplateAsset> SplashTemplate() {
    engine::SceneObject& root = m_engine.CreateObjectAsleep("Splash");
    root.SetActive(false);
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(root), false));
  }

  int SplashSounds() const {
    int count = 0;
    for (const engine::Voice& v : engine::Audio::Voices())
      if (v.clip == m_splash) ++count;
    return count;
  }

  static int Children(const engine::SceneObject& o, const std::string& name) {
    int count = 0;
    const engine::Transform& t = o.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
      if (t.Child(i).Object().Name().starts_with(name)) ++count;
    return count;
  }

  /// A trigger box on `layer` centred at `centre`.
  engine::BoxCollider& Body(engine::Vec2 centre, engine::Vec2 size, int layer) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Body");
    o.SetLayer(layer);
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({size.x, size.y, 1});
    box.SetIsTrigger(true);
    m_engine.WakeTree(o);
    return box;
  }

  std::string State() { return Machine().ActiveStateName(); }

  engine::AudioClip m_splash = MakeClip(3.0f, "splash");
  PixelRoom* m_room = nullptr;
};

}  // namespace game::test
