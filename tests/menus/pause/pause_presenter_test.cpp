// The shipped pause menu under the menu manager: what it pauses and in which order, which presses close
// it (never the one that opened it), and the press that closes it not opening it again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/time/time.h"
#include "engine/ui/register_ui_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/pause/pause_presenter.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/scrim.h"
#include "tests/menus/pause_recorder.h"
#include "tests/support/engine_fixture.h"
#include "presentation/register_presentation_types.h"
#include "world/gameplay_manager.h"
#include "world/register_world_types.h"
#include "world/story/dialogue_manager.h"

namespace game {
namespace {

using Entries = std::vector<std::string>;

constexpr std::uint32_t START = Bits(ButtonCode::Start);
constexpr std::uint32_t CANCEL = Bits(ButtonCode::Cancel);
constexpr std::uint32_t OK = Bits(ButtonCode::Ok);
constexpr std::uint32_t ESCAPE = START | CANCEL;   // the keyboard's Escape holds both

/// Logical buttons the test holds, frame by frame.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

using test::PauseRecorder;

/// Asks for the pause menu the way the gameplay scene does: Start down, unless paused with the hero. It
/// asks in its frame step, or in a physics step for the case of a menu opened before the frame step.
struct PauseRequester final : engine::Component {
  void Update() override {
    if (!inPhysicsStep) Check();
  }
  void FixedUpdate() override {
    if (inPhysicsStep) Check();
  }
  void Check() {
    if (!ButtonInput::GetButtonDown(ButtonCode::Start) || pauses->pausedWithHero) return;
    ++requests;
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true));
  }
  PauseRecorder* pauses = nullptr;
  bool inPhysicsStep = false;
  int requests = 0;
};

class PauseMenuTest : public engine::test::EngineTest {
protected:
  PauseMenuTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped menu template
    engine::RegisterUiTypes(m_registry);   // the menu's label
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::Time::SetFixedDeltaTime(static_cast<float>(engine::test::FRAME / 2.0));   // a physics step every frame
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    m_pauses = &engine::SceneObject::Create("Recorder").AddComponent<PauseRecorder>();
    engine::SceneObject& gui = engine::SceneObject::Create("Gui");
    m_scrim = &gui.AddComponent<Scrim>();
    m_gui = &gui.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(*m_scrim);
    gui.AddComponent<GuiView>().m_guiTemplates.push_back(
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/pause_menu.json"));
    Step();
  }
  ~PauseMenuTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  PauseRequester& AddRequester() {
    PauseRequester& r = engine::SceneObject::Create("Requester").AddComponent<PauseRequester>();
    r.pauses = m_pauses;
    return r;
  }
  /// One frame with `held` down.
  void Frame(std::uint32_t held) {
    m_buttons->held = held;
    Step();
  }
  bool MenuShown() const {
    const engine::SceneObject* menu = m_gui->activeMenu();
    return menu != nullptr && menu->Name() == GuiEvent::Names::PauseMenu;
  }
  Entries TakePauses() { return m_pauses->Take(); }

  engine::TypeRegistry m_registry;
  HeldButtons* m_buttons = nullptr;
  PauseRecorder* m_pauses = nullptr;
  Scrim* m_scrim = nullptr;
  GuiPresenter* m_gui = nullptr;
};

TEST_F(PauseMenuTest, StartOpensAndClosesTheMenuWithThePauseEventsInOrder) {
  PauseRequester& requester = AddRequester();
  Frame(START);
  ASSERT_TRUE(MenuShown());
  EXPECT_NE(dynamic_cast<PausePresenter*>(m_gui->activePresenter()), nullptr);
  EXPECT_EQ(m_scrim->targetAlpha(), GuiPresenter::MENU_SCRIM_ALPHA);
  EXPECT_EQ(TakePauses(), (Entries{"Pause 1 0 PauseMenu", "Pause 1 1 -"}));

  Frame(0);
  Frame(START);
  EXPECT_EQ(requester.requests, 1);   // paused with the hero: the closing press asks for no new menu
  EXPECT_EQ(TakePauses(), (Entries{"Pause 0 1 -"}));   // play resumes at once
  EXPECT_TRUE(MenuShown());                            // the manager closes it a quarter of a second later

  m_buttons->held = 0;
  int frames = 0;
  while (MenuShown() && frames < 60) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames * engine::test::FRAME, PausePresenter::CLOSE_DELAY, engine::test::FRAME + 1e-9);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(TakePauses(), (Entries{"Pause 0 0 PauseMenu"}));
  EXPECT_EQ(m_scrim->targetAlpha(), 0.0f);
  Step();
  EXPECT_EQ(m_gui->GetTransform().ChildCount(), 0u);   // the menu object is gone
}

// The menu opens on the first frame with Start down; `after` is what is held on the frames that follow.
TEST_F(PauseMenuTest, OnlyALaterStartOrCancelClosesTheMenu) {
  struct Case {
    const char* name;
    bool openedInPhysicsStep;
    std::uint32_t opening;
    std::vector<std::uint32_t> after;
    bool closes;
  };
  const Case cases[] = {
      {"the opening Start held", false, START, {START, START, START}, false},
      {"the opening Escape held", false, ESCAPE, {ESCAPE, ESCAPE}, false},
      {"opened in the physics step of the pressing frame", true, START, {START}, false},
      {"Ok", false, START, {0, OK, 0}, false},
      {"Start again", false, START, {0, START}, true},
      {"Cancel", false, START, {0, CANCEL}, true},
      {"Escape again, Start and Cancel at once", false, ESCAPE, {0, ESCAPE}, true},
      {"Cancel while the opening Start is held", false, START, {START, START | CANCEL}, true},
  };
  PauseRequester& requester = AddRequester();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requester.inPhysicsStep = c.openedInPhysicsStep;
    requester.requests = 0;
    Frame(c.opening);
    ASSERT_TRUE(MenuShown());
    for (std::uint32_t held : c.after) Frame(held);
    m_buttons->held = 0;
    Step(20);   // longer than the close delay
    EXPECT_EQ(MenuShown(), !c.closes);
    EXPECT_EQ(requester.requests, 1);
    const Entries expected = c.closes ? Entries{"Pause 1 0 PauseMenu", "Pause 1 1 -", "Pause 0 1 -", "Pause 0 0 PauseMenu"}
                                      : Entries{"Pause 1 0 PauseMenu", "Pause 1 1 -"};
    EXPECT_EQ(TakePauses(), expected);

    m_gui->CloseAll();   // the next case starts with no menu and the game running
    Step(2);
    TakePauses();
    ASSERT_EQ(m_gui->GetTransform().ChildCount(), 0u);
  }
}

// The press that closes the menu reaches the gameplay scene's request too; the menu reads it after the
// request, so the game is still paused with the hero and no second menu opens, whichever was made first.
TEST_F(PauseMenuTest, ThePressThatClosesTheMenuDoesNotOpenANewOne) {
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true));
  Step();
  PauseRequester& requester = AddRequester();   // made after the menu
  Step();
  TakePauses();
  Frame(START);
  EXPECT_EQ(requester.requests, 0);
  EXPECT_EQ(TakePauses(), (Entries{"Pause 0 1 -"}));
  Frame(0);
  Step(20);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(TakePauses(), (Entries{"Pause 0 0 PauseMenu"}));
  EXPECT_EQ(m_gui->stackSize(), 0u);
}

// A dialogue under the open menu neither types nor reads the menu's presses; it goes on once the menu closes.
TEST_F(PauseMenuTest, TheMenuStopsTheDialogueBoxWhileItIsOpen) {
  RegisterPresentationTypes(m_registry);
  RegisterWorldTypes(m_registry);
  engine::SceneObject& box = m_engine.CreateObjectAsleep("Dialogue");
  DialogueManager& dialogue = box.AddComponent<DialogueManager>();
  dialogue.m_dialogueBoxTemplate =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/ui/DialogueBox.json");
  m_engine.WakeTree(box);
  engine::SceneObject& manager = m_engine.CreateObjectAsleep("GameplayManager");
  manager.AddComponent<GameplayManager>().m_dialogueManager = engine::Ref<DialogueManager>(dialogue);
  m_engine.WakeTree(manager);
  ASSERT_TRUE(dialogue.inputActive());

  AddRequester();
  Frame(START);
  ASSERT_TRUE(MenuShown());
  EXPECT_FALSE(dialogue.inputActive());
  Frame(0);
  Frame(START);
  EXPECT_TRUE(dialogue.inputActive());
  Step(20);

  // A menu the manager takes away without its closing press gives the box its presses back too.
  Frame(0);
  Frame(START);
  ASSERT_TRUE(MenuShown());
  EXPECT_FALSE(dialogue.inputActive());
  m_gui->CloseAll();
  Step(2);
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(dialogue.inputActive());
}

}  // namespace
}  // namespace game
