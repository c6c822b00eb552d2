/*
 * Builds a running title screen with a credits panel beside it, so that tests can drive the panels
 * frame by frame. SetUp wires everything in one pass and ends with a single step, after which the
 * title's music is playing and the panel is ready. A test then sets buttons through Frame, or
 * waits with FramesUntil, and reads the outcome from the components. The raw pointers it reads
 * belong to scene objects and are valid only while those live. The type registry is a member of
 * the fixture, installed after the base set-up and withdrawn before the base tear-down.
 */
#pragma once

// The title's panels over a real title presenter and animator (the flags the panels read and write), the
// credits panel under a camera whose view spans y -5..5, scripted buttons and the music service.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/credits/credits_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "menus/title/title_scene_view.h"
#include "presentation/audio/music_service.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game::test {

inline constexpr std::uint32_t OK = Bits(ButtonCode::Ok);
inline constexpr std::uint32_t CANCEL = Bits(ButtonCode::Cancel);

// Keeps reporting the last mask written, so a test that wants a second press has to step a frame
// without the button first.
class ScriptedButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

inline const char* const TITLE_FLAGS = R"({"parameters": [
    {"name": "save", "type": "bool"}, {"name": "confirm", "type": "bool"}, {"name": "options", "type": "bool"},
    {"name": "credits", "type": "bool"}, {"name": "start", "type": "bool", "default": true},
    {"name": "friends", "type": "bool", "default": true}, {"name": "selected", "type": "bool"},
    {"name": "copy", "type": "bool"}],
  "states": [{"name": "Any"}]})";

class TitlePanelsTest : public AudioTest {
protected:
  static constexpr double FRAME = 1.0 / 60.0;

  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    MakeListener();
    // The registry is filled and made current before the credit line template is loaded further
    // down.
    engine::RegisterUiTypes(m_registry);   // the line template's label
    engine::TypeRegistry::SetCurrent(&m_registry);
    // The content root moves to the test's own folder before the first load, because the credits
    // text and the line template are named relative to it.
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "credits" / "content").string();
    // This text belongs to the class and not to one presenter, so it would carry over from an
    // earlier test in the same process.
    CreditsPresenter::creditsText().reset();
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<ScriptedButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);

    ServiceLocator& locator = engine::SceneObject::Create("Locator").AddComponent<ServiceLocator>();
    engine::SceneObject& musicObject = engine::SceneObject::Create("Music");
    m_music = &musicObject.AddComponent<MusicService>();
    // The registration component sits on the same object as the music service and is what the
    // locator receives.
    locator.RegisterService<MusicService>(musicObject.AddComponent<MusicServiceRegistration>());

    AppStartup::SetAppStarted(true);
    engine::SceneObject& title = engine::SceneObject::Create("TitleScene");
    TitleSceneView& view = title.AddComponent<TitleSceneView>();
    m_animator = &title.AddComponent<engine::Animator>();
    m_animator->SetController(engine::AnimatorController::Parse(TITLE_FLAGS, "title.json"));
    view.m_titleMenuAnimator = engine::Ref<engine::Animator>(*m_animator);
    m_title = &title.AddComponent<TitleScenePresenter>();
    // Set after the presenter is added but before the only step, so the title's first frame finds
    // its clip. At 30 s it also outlasts the 10 s that FramesUntil waits by default.
    m_oldMusic = MakeClip(30.0f, "title music");
    view.m_titleMusic = m_oldMusic;

    engine::SceneObject& cameraObject = engine::SceneObject::Create("UI Camera");
    m_camera = &cameraObject.AddComponent<engine::Camera>();
    m_camera->SetOrthographic(true);
    // The orthographic size is half the view's height, so 5 gives a view 10 units tall.
    m_camera->SetOrthographicSize(5.0f);

    engine::SceneObject& panel = engine::SceneObject::Create("Credits");
    panel.AddComponent<CreditsView>();
    // The chain is Credits, Scroll, Heading: moving the scroll object carries the heading with it
    // while the panel itself stays put.
    m_scrolled = &engine::SceneObject::Create("Scroll");
    m_scrolled->GetTransform().SetParent(&panel.GetTransform());
    engine::SceneObject& heading = engine::SceneObject::Create("Heading");
    heading.GetTransform().SetParent(&m_scrolled->GetTransform());
    m_heading = &heading.AddComponent<engine::ui::Label>();
    // With its pivot at the top, the one-unit-high box hangs below the heading's position, which
    // matters when working out when it leaves the view.
    m_heading->SetPivot(engine::ui::Pivot::Top);
    m_heading->SetOverflow(engine::ui::LabelOverflow::Clamp);
    m_heading->SetWidth(4);
    m_heading->SetHeight(1);
    m_credits = &panel.AddComponent<CreditsPresenter>();
    m_credits->m_creditsCamera = engine::Ref<engine::Camera>(*m_camera);
    m_credits->m_creditsSource = engine::ResourceCache::Current()->LoadFile<engine::TextAsset>("credits.txt");
    m_credits->m_creditsLabelTemplate =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/credit_line.json");
    // One label fills both roles, so a change the presenter makes through either reference shows
    // on the same heading.
    m_credits->m_creditsLabel = engine::Ref<engine::ui::Label>(*m_heading);
    m_credits->m_creditsTitleLabel = engine::Ref<engine::ui::Label>(*m_heading);
    m_credits->m_creditsParentToScroll = engine::Ref<engine::SceneObject>(*m_scrolled);
    m_credits->m_scenePresenter = engine::Ref<TitleScenePresenter>(*m_title);
    m_creditsMusic = MakeClip(30.0f, "credits music");
    m_credits->m_creditsMusic = m_creditsMusic;
    m_credits->m_menuBackSfx = MakeClip(0.2f, "back");
    Step(1);   // the title's first frame starts its music
  }

  void TearDown() override {
    // The current registry is a plain pointer to a member of this fixture, so it is cleared before
    // that member is destroyed.
    engine::TypeRegistry::SetCurrent(nullptr);
    AudioTest::TearDown();
  }

  void Frame(std::uint32_t held, int frames = 1) {
    m_buttons->held = held;
    Step(frames, FRAME);
  }
  /// Frames with nothing held until `done` holds, at most `limit`; the number taken.
  template <class Pred>
  int FramesUntil(Pred done, int limit = 600) {
    // The condition is tested before each step, so one that already holds returns 0 and steps
    // nothing. A result equal to `limit` may mean that it never came true, so callers should check
    // the condition too. The default of 600 frames is 10 s.
    int n = 0;
    while (!done() && n < limit) {
      Frame(0);
      ++n;
    }
    return n;
  }

  engine::TypeRegistry m_registry;
  ScriptedButtons* m_buttons = nullptr;
  MusicService* m_music = nullptr;
  engine::Animator* m_animator = nullptr;
  TitleScenePresenter* m_title = nullptr;
  engine::Camera* m_camera = nullptr;
  engine::SceneObject* m_scrolled = nullptr;
  engine::ui::Label* m_heading = nullptr;
  CreditsPresenter* m_credits = nullptr;
  // Kept so that a test can tell which of the two tracks is playing.
  engine::AudioClip m_oldMusic;
  engine::AudioClip m_creditsMusic;
};

}  // namespace game::test
