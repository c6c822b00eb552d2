// The map's drag camera (its limits from the picture and the view, the one-finger drag, the clamp), the
// second screen's camera going to its target, and the zone outlines' key links and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app/screen.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "menus/map/map_gamepad_map_camera.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_overlays.h"
#include "menus/map/world_map_draggable_camera.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/map/map_chain_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class MapCamerasTest : public test::MapChainTest {
protected:
  MapCamerasTest() {
    // The expected limits and drag distances below all rest on this size: 16:9 sets the view's
    // width, and finger positions are in these pixels.
    m_engine.GetScreen().Resize(1920, 1080);
    // Input is shared through static calls, so whatever an earlier test left there is cleared.
    engine::Input::Reset();
    // Each Step feeds the current m_sample to Input. A test therefore sets the contacts first and
    // steps afterwards, one Step for each frame of a gesture.
    m_engine.AddStage(engine::Stage::Input, "test input", [this] { engine::Input::BeginFrame(m_sample); });
  }

  /// The main camera at size 100 over a picture `width` x `height` units, dragged at `speed`.
  WorldMapDraggableCamera& MakeDragCamera(float width, float height, float speed) {
    // The sprite is width / 100 pixels wide at 0.01 pixels per unit, so it spans `width` units
    // again: 1800 gives 18 pixels, and 18 / 0.01 = 1800 units. With its pivot in the middle it
    // reaches 900 units to either side of the origin, while the texture stays tiny.
    engine::SceneObject& picture = engine::SceneObject::Create("Map");
    engine::SpriteRenderer& sprite = picture.AddComponent<engine::SpriteRenderer>();
    // One pixel per hundred units.
    sprite.SetSprite(engine::Sprite::Create(engine::Texture::Create(int(width / 100), int(height / 100)),
                                            engine::Rect(0, 0, width / 100, height / 100), {0.5f, 0.5f}, 0.01f));
    // The object sleeps until its tag, projection, sprite and speed are set, so the drag component
    // wakes with all of them in place.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Main Camera");
    o.SetTag("MainCamera");
    engine::Camera& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(100.0f);
    WorldMapDraggableCamera& drag = o.AddComponent<WorldMapDraggableCamera>();
    drag.worldMapSprite = &sprite;
    drag.speed = speed;
    m_engine.WakeTree(o);
    return drag;
  }
  /// One finger down at `from`, then moved to `to` in the next frame.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    m_sample.contacts = {{1, from, false}};
    Step();
    m_sample.contacts = {{1, to, false}};
    Step();
    // The finger's last frame keeps the position and sets the flag, so the lift itself adds no
    // movement. The list is emptied afterwards for the next Step.
    m_sample.contacts = {{1, to, true}};
    Step();
    m_sample.contacts.clear();
  }

  engine::DeviceSample m_sample;
};

TEST_F(MapCamerasTest, TheDragCameraKeepsTheViewOnThePicture) {
  WorldMapDraggableCamera& drag = MakeDragCamera(1800, 1100, 1);
  Step();
  // 16:9 at size 100: the view is 355.6 by 200 units.
  EXPECT_NEAR(drag.minX(), 100.0f * 16 / 9 - 900, 1e-3f);
  // The limit is half the picture less half the view: 900 - 177.8 = 722.2 across, and 550 - 100 =
  // 450 in height. A camera centre inside these limits never shows anything beyond the picture.
  EXPECT_NEAR(drag.maxX(), 900 - 100.0f * 16 / 9, 1e-3f);
  EXPECT_FLOAT_EQ(drag.minY(), -450.0f);
  EXPECT_FLOAT_EQ(drag.maxY(), 450.0f);
}

TEST_F(MapCamerasTest, AOneFingerDragMovesTheMapUnderTheFinger) {
  struct Case {
    const char* name;
    float pictureWidth;
    float speed;
    engine::Vec2 from, to;
    engine::Vec3 at;
  };
  // The camera moves against the finger, so the map seems to follow it. At speed 1 a full screen
  // width is worth 1024 units and a full height 768, so half the height at speed 2 gives 0.5 * 768
  // * 2 = 768. The second row would also reach -1024, but the 1800-unit picture stops it at
  // -722.2.
  const Case cases[] = {
      {"across the whole width on a wide picture", 4000, 1, {0, 540}, {1920, 540}, {-1024, 0, -10}},
      {"across the whole width, held at the picture's edge", 1800, 1, {0, 540}, {1920, 540},
       {100.0f * 16 / 9 - 900, 0, -10}},
      {"half the height down at twice the speed", 4000, 2, {960, 540}, {960, 0}, {0, 768, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldMapDraggableCamera& drag = MakeDragCamera(c.pictureWidth, 2000, c.speed);
    // The view starts centred, and z is set away from zero to show that a drag leaves the depth
    // alone.
    drag.GetTransform().SetPosition({0, 0, -10});
    Drag(c.from, c.to);
    const engine::Vec3 at = drag.GetTransform().Position();
    EXPECT_NEAR(at.x, c.at.x, 1e-2f);
    EXPECT_NEAR(at.y, c.at.y, 1e-2f);
    EXPECT_FLOAT_EQ(at.z, c.at.z);
    // Destroyed at once, so that the next row's camera is the only one tagged as the main camera.
    engine::DestroyNow(&drag.Object());
  }
}

TEST_F(MapCamerasTest, TwoFingersOrAStillFingerDoNotDrag) {
  WorldMapDraggableCamera& drag = MakeDragCamera(4000, 2000, 1);
  drag.GetTransform().SetPosition({0, 0, -10});
  m_sample.contacts = {{1, {100, 100}, false}, {2, {500, 500}, false}};
  Step();
  // Both fingers move 800 pixels, far enough to shift the view visibly if either one counted as a
  // drag.
  m_sample.contacts = {{1, {900, 100}, false}, {2, {1300, 500}, false}};
  Step();
  // One finger stays down exactly where it was. Going from two contacts to one must not turn the
  // earlier 800 pixels into a drag, nor may the three still frames that follow add any movement.
  m_sample.contacts = {{1, {900, 100}, false}};
  Step(3);
  m_sample.contacts.clear();
  Step();
  EXPECT_EQ(drag.GetTransform().Position(), (engine::Vec3{0, 0, -10}));
}

TEST_F(MapCamerasTest, TheSecondScreensCameraGoesToItsTarget) {
  engine::SceneObject& target = engine::SceneObject::Create("Target");
  target.GetTransform().SetPosition({12, 34, -5});
  target.AddComponent<MapGamepadMapCameraTarget>();
  engine::SceneObject& camera = engine::SceneObject::Create("Pad Camera");
  camera.AddComponent<MapGamepadMapCamera>();
  Step();
  // The whole position is taken over, depth included.
  EXPECT_EQ(camera.GetTransform().Position(), (engine::Vec3{12, 34, -5}));
}

class MapOverlaysTest : public test::MapChainTest {
protected:
  MapOverlaysTest() {
    engine::SceneObject& hudObject = engine::SceneObject::Create("MapHud");
    m_hud = &hudObject.AddComponent<MapHud>();
    for (const char* name : {"A", "B"}) {
      engine::SceneObject& label = engine::SceneObject::Create(name, &hudObject);
      label.AddComponent<engine::ui::Label>();
      (name[0] == 'A' ? m_hud->m_levelLabelA : m_hud->m_levelLabelB) = &label.AddComponent<OvWidgetTxt>();
    }
    // The overlays sleep until the HUD, the outlines and the key links are set, so they wake with
    // a complete set.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("MapOverlays");
    m_overlays = &o.AddComponent<MapOverlays>();
    m_overlays->m_hud = m_hud;
    // A row of outlines linked left and right, as laid over the map: town, forest, swamp, caves, lava, castle.
    engine::Ref<OvUIBtn>* slots[] = {&m_overlays->m_townOutline, &m_overlays->m_forestOutline,
                                     &m_overlays->m_swampOutline, &m_overlays->m_cavesOutline,
                                     &m_overlays->m_lavaOutline, &m_overlays->m_castleOutline};
    for (engine::Ref<OvUIBtn>* slot : slots) {
      engine::SceneObject& b = m_engine.CreateObjectAsleep("Outline", &o);
      b.AddComponent<engine::ui::Button>();
      *slot = &b.AddComponent<OvWidgetBtn>();
      m_keys.push_back(&b.AddComponent<OvUIButtonKeys>());
    }
    // Neighbours are linked in both directions. Writing the bound as i + 1 < size keeps the last
    // outline without a right link.
    for (std::size_t i = 0; i + 1 < m_keys.size(); ++i) {
      m_keys[i]->m_selectOnRight = m_keys[i + 1];
      m_keys[i + 1]->m_selectOnLeft = m_keys[i];
    }
    // This link goes one way only; the swamp gets no link back up.
    m_keys[0]->m_selectOnDown = m_keys[2];   // a short cut from the town to the swamp
    m_engine.WakeTree(o);
  }

  MapHud* m_hud = nullptr;
  MapOverlays* m_overlays = nullptr;
  std::vector<OvUIButtonKeys*> m_keys;   // town, forest, swamp, caves, lava, castle
};

TEST_F(MapOverlaysTest, KeysReachOnlyOpenZonesWhileATapReachesAny) {
  std::vector<WorldType> picked;
  m_overlays->SelectZone(WorldType::village, [&picked](WorldType zone) { picked.push_back(zone); });
  // A link is judged by the zone it leads to, not by the one it starts from. That is why the
  // closed swamp keeps its left link to the open forest, while the forest loses its right link to
  // the swamp.
  m_overlays->ConfigureAccessibleZones({WorldType::village, WorldType::forest});
  EXPECT_EQ(m_keys[0]->m_selectOnRight.Get(), m_keys[1]);
  EXPECT_EQ(m_keys[0]->m_selectOnDown.Get(), nullptr) << "the town's link to the swamp is cut";
  EXPECT_EQ(m_keys[1]->m_selectOnLeft.Get(), m_keys[0]);
  EXPECT_EQ(m_keys[1]->m_selectOnRight.Get(), nullptr) << "the forest's link to the swamp is cut";
  EXPECT_EQ(m_keys[2]->m_selectOnLeft.Get(), m_keys[1]) << "a link into an open zone stays";

  // The swamp is closed here, yet the click still reaches the callback given to SelectZone:
  // closing a zone only removes it from key navigation.
  m_overlays->m_swampOutline->Click();
  EXPECT_EQ(picked, std::vector<WorldType>{WorldType::swamp});

  // The cut links stay cut when more zones open later in the scene.
  m_overlays->ConfigureAccessibleZones({WorldType::village, WorldType::forest, WorldType::swamp});
  EXPECT_EQ(m_keys[1]->m_selectOnRight.Get(), nullptr);
}

TEST_F(MapOverlaysTest, TheSelectedOutlineNamesItsZone) {
  struct Case {
    const char* name;
    WorldType start;
    std::size_t selected;
    bool warns;
  };
  const Case cases[] = {
      {"the forest", WorldType::forest, 1, false},
      {"the ice has no outline: the town instead", WorldType::ice, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each row, so a warning from one row can't satisfy the next.
    engine::test::LogCapture log;
    m_overlays->SelectZone(c.start, [](WorldType) {});
    EXPECT_EQ(OvUIButtonKeys::selectedObject(), m_keys[c.selected]);
    EXPECT_EQ(log.Has(engine::LogLevel::Warning, "Could not find a zone on the map that matches " +
                                                     WorldTypeHelper::GetName(c.start) +
                                                     " so we are selecting town instead."),
              c.warns);
    // The outline is selected at once, but its name is read from the HUD only after a frame has
    // run.
    Step();
    // When the start zone has no outline, the label must show the town that was selected in its
    // place, not the zone that was asked for.
    const WorldType shown = c.selected == 0 ? WorldType::village : WorldType::forest;
    EXPECT_EQ(m_hud->currentLabel()->text(), WorldTypeHelper::GetName(shown));
  }
}

}  // namespace
}  // namespace game
