#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/contracts/i_quib.h"
#include "economy/effects/treasure_detector.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/support/log_capture.h"
#include "world/contracts/i_treasure_chest.h"

namespace game {
namespace {

using engine::SceneObject;

// The smallest controller that will do: one state, and the "detect" parameter for the detector to
// set.
constexpr const char* POPUP_CONTROLLER = R"({"parameters": [{"name": "detect", "type": "bool"}],
  "states": [{"name": "Hidden"}], "defaultState": "Hidden"})";

struct Hero final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

// Only the opened flag decides whether this chest still counts as full, so a test can fill it
// again by clearing the flag.
struct Chest final : engine::Component, ITreasureChest {
  bool isOpened() const override { return opened; }
  bool opened = false;
};

/// The hero at the origin carrying a treasure detector with its pop-up and sound, and one full chest far
/// out of reach.
class TreasureDetectorTest : public test::CountingAudioTest {
protected:
  void SetUp() override {
    test::CountingAudioTest::SetUp();
    // The pop-up carries an Animator, so the render types are registered before a test builds one.
    engine::RegisterRenderTypes(m_engine.Service<engine::TypeRegistry>());
    SceneObject& hero = SceneObject::Create("Quib");
    hero.AddComponent<Hero>();
    SceneObject& items = SceneObject::Create("TreasureDetector", &hero);
    m_detector = &items.AddComponent<TreasureDetector>();
    m_detector->m_detectorAudio = test::MakeTestClip(0.1f, "detected");
    SceneObject& chest = SceneObject::Create("Chest");
    // At 20 units the chest is out of reach, so nothing is detected until a test moves it.
    chest.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    chest.AddComponent<engine::BoxCollider>();
    m_chest = &chest.AddComponent<Chest>();
  }

  void GivePopup() {
    SceneObject& templates = m_engine.CreateObject("Templates");
    templates.SetActive(false);
    // Made asleep under an inactive parent, so the template itself does not animate; the detector
    // works with an instance of its own.
    m_popupRoot = &m_engine.CreateObjectAsleep("Popup", &templates);
    m_popupRoot->AddComponent<engine::Animator>().SetController(
        engine::AnimatorController::Parse(POPUP_CONTROLLER, "popup"));
    m_detector->m_detectorPopupAnimTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<SceneObject>(*m_popupRoot), false));
  }

  void MoveChest(float x) { m_chest->GetTransform().SetPosition({x, 0.0f, 0.0f}); }

  engine::test::LogCapture m_log;
  TreasureDetector* m_detector = nullptr;
  Chest* m_chest = nullptr;
  SceneObject* m_popupRoot = nullptr;
};

// The sound belongs to the change from nothing near to something near, while the pop-up follows
// the present state. Staying in reach therefore keeps the total at 1, and it rises to 2 only after
// an opened chest has ended the first detection.
TEST_F(TreasureDetectorTest, ThePopupShowsWhileAFullChestIsNearAndTheSoundOnlyWhenOneComesNear) {
  GivePopup();
  Step();
  m_detector->AttachDetector();
  ASSERT_NE(m_detector->detectorAnimator(), nullptr);
  const struct {
    const char* name;
    float chestX;
    bool opened;
    bool detecting;
    int sounds;   // in all so far
  } steps[] = {
      {"no chest in reach", 20.0f, false, false, 0},
      {"a full chest comes into reach", 4.0f, false, true, 1},
      {"it stays in reach", 3.0f, false, true, 1},
      {"it is opened", 3.0f, true, false, 1},
      {"another full one", 3.0f, false, true, 2},
      {"out of reach again", 9.0f, false, false, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    MoveChest(s.chestX);
    m_chest->opened = s.opened;
    // A few frames let the detector notice the change before its state and the total are read.
    Step(3);
    EXPECT_EQ(m_detector->detecting(), s.detecting);
    EXPECT_EQ(m_audio->plays, s.sounds);
  }
}

TEST_F(TreasureDetectorTest, ItStaysOnThroughRoomChangesAndDeathsAndStopsAtTheLevelsEndOrTheMap) {
  GivePopup();
  Step();
  // The second pass attaches the same detector again, so it also shows that a stopped detector can
  // be restarted.
  for (const bool toMap : {false, true}) {
    SCOPED_TRACE(toMap ? "quit to the map" : "level end");
    m_detector->AttachDetector();
    // Neither a new room nor the hero's death may end the detection; the check between the two
    // groups of events separates them from the ones that do.
    EventBus::instance().Raise(RoomChangeEvent({}));
    EventBus::instance().Raise(QuibDeathEvent({}));
    EXPECT_TRUE(m_detector->detectorActive());
    if (toMap) {
      EventBus::instance().Raise(QuitToMapEvent());
    } else {
      EventBus::instance().Raise(LevelEndReachedEvent());
    }
    EXPECT_FALSE(m_detector->detectorActive());
  }
}

TEST_F(TreasureDetectorTest, WithoutAPopupTemplateItDetectsNothingAndSaysSoOnce) {
  Step();
  // Well inside the reach, where 4 units was already enough, so the silence is due to the missing
  // template and not to the distance.
  MoveChest(2.0f);
  m_detector->AttachDetector();
  // Attached twice so that the count of one warning proves it is not repeated on each attempt.
  m_detector->AttachDetector();
  Step(3);
  EXPECT_FALSE(m_detector->detectorActive());
  EXPECT_EQ(m_audio->plays, 0);
  EXPECT_EQ(m_log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(m_log.HasContaining(engine::LogLevel::Warning, "TreasureDetector has no pop-up template"));
}

}  // namespace
}  // namespace game
