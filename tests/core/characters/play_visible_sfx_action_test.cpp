/*
 * Checks a state machine action that plays a clip only while its character's animation shows on
 * the main camera. The enemy built here carries a movement controller, a stub character and an
 * animation whose visibility the test sets. Init on the controller turns the machine on, Run
 * drives the action, and the number of plays asked for gives the result. Without a clip, a view of
 * the character or a main camera, the action finishes without a sound.
 */
#include "core/characters/play_visible_sfx_action.h"

#include <gtest/gtest.h>

#include "core/characters/movement_controller.h"
#include "engine/render/camera.h"
#include "presentation/anim/ov_anim.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/presentation/audio/sound_action_test_support.h"

namespace game {
namespace {

/// An animation that says whether it shows on a camera as the test sets it.
struct SeenAnim final : OvAnim {
  void Awake() override { backend.owner = &Object(); }
  Anim* anim() override { return &backend; }
  // Keeps the camera it was asked about, so the test can tell that the main camera was used and
  // not some other or null.
  bool OnCamera(engine::Camera* camera) override {
    asked = camera;
    return visible;
  }
  test::RecordingAnim backend;
  bool visible = false;
  engine::Camera* asked = nullptr;
};

class PlayVisibleSfxActionTest : public test::SoundActionTest {
protected:
  void SetUp() override {
    SoundActionTest::SetUp();
    m_engine.Service<engine::TypeRegistry>().AddAction<PlayVisibleSfxAction>("PlayVisibleSfxAction");
  }
  /// An enemy whose machine runs the action with `clipField`; its animation is m_anim.
  engine::Fsm& Enemy(const std::string& clipField) {
    engine::Fsm& fsm = Machine(R"({"type": "PlayVisibleSfxAction", "fields": {"m_audioClip": )" + clipField + "}}", "Slime",
                   [this](engine::SceneObject& o) {
                     o.AddComponent<MovementController>();
                     test::StubCharacter& character = o.AddComponent<test::StubCharacter>();
                     // The stub and the test share one animation, which lets a test change
                     // visibility after the machine is built. m_anim follows the latest enemy.
                     character.animation = m_anim = &o.AddComponent<SeenAnim>();
                   });
    fsm.Object().GetComponent<MovementController>()->Init();   // the spawn turns the machine on
    return fsm;
  }
  engine::Camera& MainCamera() {
    engine::SceneObject& o = engine::SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    return o.AddComponent<engine::Camera>();
  }

  SeenAnim* m_anim = nullptr;
};

TEST_F(PlayVisibleSfxActionTest, PlaysOnlyWhileTheCharacterShowsOnTheMainCamera) {
  engine::Camera& camera = MainCamera();
  struct Case {
    const char* name;
    const char* clip;
    bool visible;
    int plays;
  };
  // The last row is on screen, so the missing clip alone can explain the silence.
  const Case cases[] = {
      {"on screen", R"({"var": "clip"})", true, 1},
      {"off screen", R"({"var": "clip"})", false, 0},
      {"no clip", R"({"var": "none"})", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Fsm& fsm = Enemy(c.clip);
    m_anim->visible = c.visible;
    TakeAsked();
    EXPECT_TRUE(Run(fsm));
    EXPECT_EQ(TakeAsked(), c.plays);
    // The camera is checked only where a sound plays. The silent cases leave open whether it was
    // asked at all.
    if (c.plays > 0) {
      EXPECT_EQ(m_anim->asked, &camera);
    }
  }
}

TEST_F(PlayVisibleSfxActionTest, FinishesQuietlyWithoutAMainCamera) {
  engine::Fsm& fsm = Enemy(R"({"var": "clip"})");
  // Visible, so that the missing camera is the one thing left to stop the sound.
  m_anim->visible = true;
  EXPECT_TRUE(Run(fsm));
  EXPECT_EQ(TakeAsked(), 0);
}

}  // namespace
}  // namespace game
