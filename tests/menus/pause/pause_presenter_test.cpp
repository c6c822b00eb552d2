// The shipped pause menu under the menu manager: what it pauses and in which order, which presses close
// it (never the one that opened it), the press that closes it not opening it again, its pages and how
// keys walk them, the town's opening level, the touch-control toggle and the two ways out of the level.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/i_save_service.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/time/time.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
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
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/scrim.h"
#include "framework/events/game_events.h"
#include "framework/places/app_controller.h"
#include "framework/services/service_locator.h"
#include "tests/core/base/save_stub.h"
#include "tests/menus/pause_recorder.h"
#include "tests/world/town_and_forest_levels.h"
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
constexpr std::uint32_t UP = Bits(ButtonCode::Up);
constexpr std::uint32_t DOWN = Bits(ButtonCode::Down);
constexpr std::uint32_t LEFT = Bits(ButtonCode::Left);
constexpr std::uint32_t RIGHT = Bits(ButtonCode::Right);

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
    engine::RegisterRenderTypes(m_registry);    // the page animator
    engine::RegisterPhysicsTypes(m_registry);   // the buttons' colliders
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);      // the button and text facades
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

  PausePresenter* Menu() const { return dynamic_cast<PausePresenter*>(m_gui->activePresenter()); }
  /// Opens the menu as Start does and lets its main page come up.
  PausePresenter& Open() {
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true));
    Step(2);
    PausePresenter* menu = Menu();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  /// A press of `buttons` for one frame, then a frame with nothing held.
  void Press(std::uint32_t buttons) {
    Frame(buttons);
    Frame(0);
  }
  /// The page the animator shows ("paused", "confirm", "settings", "resizeControls"), "none" when no
  /// bool is up, or "closed" once the menu has resumed play.
  std::string Page() {
    PausePresenter* menu = Menu();
    if (menu == nullptr || !menu->IsEnabled()) return "closed";
    std::string page;
    const auto add = [&page](bool on, const char* name) {
      if (on) page += (page.empty() ? "" : "+") + std::string(name);
    };
    add(menu->mainMenuVisible(), "paused");
    add(menu->confirmVisible(), "confirm");
    add(menu->settingsVisible(), "settings");
    add(menu->resizeControlsVisible(), "resizeControls");
    return page.empty() ? "none" : page;
  }
  static std::string Selected() {
    const OvUIButtonKeys* keys = OvUIButtonKeys::selectedObject();
    return keys != nullptr ? keys->Object().Name() : "-";
  }
  /// The menu's button of that name, on whichever page.
  OvUIBtn* Button(const std::string& path) {
    engine::SceneObject* menu = m_gui->activeMenu();
    engine::SceneObject* button = menu != nullptr ? menu->FindChild(path) : nullptr;
    return button != nullptr ? button->GetComponent<OvUIBtn>() : nullptr;
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* menu = m_gui->activeMenu();
    engine::SceneObject* label = menu != nullptr ? menu->FindChild(path) : nullptr;
    OvUITxt* text = label != nullptr ? label->GetComponent<OvUITxt>() : nullptr;
    return text != nullptr ? text->text() : "(no label)";
  }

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
      {"Ok on another button", false, START, {0, DOWN, 0, DOWN, 0, OK, 0}, false},
      {"Ok on the highlighted Resume", false, START, {0, OK, 0}, true},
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

// Keys walk the pages: each step is a press, then the page shown and the button highlighted.
TEST_F(PauseMenuTest, KeysWalkThePagesAndCancelWalksBack) {
  struct Move {
    std::uint32_t press;
    const char* page;
    const char* selected;
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"into the layout editor and back out by Cancel",
       {{DOWN, "paused", "Inventory"},
        {DOWN, "paused", "QuitToMap"},
        {DOWN, "paused", "Settings"},
        {OK, "settings", "Toggle"},
        {DOWN, "settings", "Layout"},
        {OK, "resizeControls", "Done"},
        {CANCEL, "settings", "Toggle"},
        {CANCEL, "paused", "Resume"},
        {CANCEL, "closed", "-"}}},
      {"the map button's confirmation, left by its No and by Cancel",
       {{DOWN, "paused", "Inventory"},
        {DOWN, "paused", "QuitToMap"},
        {OK, "confirm", "No"},
        {OK, "paused", "Resume"},
        {UP, "paused", "QuitToTitle"},
        {OK, "confirm", "No"},
        {LEFT, "confirm", "Yes"},
        {RIGHT, "confirm", "No"},
        {CANCEL, "paused", "Resume"}}},
      {"Start from the settings page",
       {{UP, "paused", "QuitToTitle"}, {UP, "paused", "Settings"}, {OK, "settings", "Toggle"}, {START, "closed", "-"}}},
      {"the settings page's Back",
       {{UP, "paused", "QuitToTitle"},
        {UP, "paused", "Settings"},
        {OK, "settings", "Toggle"},
        {UP, "settings", "Back"},
        {OK, "paused", "Resume"}}},
      {"Resume", {{OK, "closed", "-"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    EXPECT_EQ(Page(), "paused");
    EXPECT_EQ(Selected(), "Resume");
    for (const Move& move : c.moves) {
      Press(move.press);
      EXPECT_EQ(Page(), move.page);
      EXPECT_EQ(Selected(), move.selected);
    }
    m_gui->CloseAll();
    Step(2);
    TakePauses();
  }
}

// Only the town's opening level takes the inventory and the map away; anything unknown is not it.
TEST_F(PauseMenuTest, TheIntroductionLevelDisablesTheInventoryAndTheMap) {
  struct Case {
    const char* name;
    bool saveService;
    bool levelTable;
    const char* currentLevel;
    bool introduction;
  };
  const Case cases[] = {
      {"the village's level 0", true, true, "Introduction", true},
      {"another level", true, true, "Forest 1-1", false},
      {"the town's other level", true, true, "Town", false},
      {"no current level", true, true, "", false},
      {"an unknown id", true, true, "Nowhere 9-9", false},
      {"no level table", true, false, "Introduction", false},
      {"no save service", false, true, "Introduction", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& services = engine::SceneObject::Create("ServiceLocator");
    ServiceLocator& locator = services.AddComponent<ServiceLocator>();
    std::vector<engine::SceneObject*> made{&services};
    if (c.levelTable) {
      made.push_back(&test::AddLevels(locator, {{"Introduction", WorldType::village, 0},
                                                {"Town", WorldType::village, 1},
                                                {"Forest 1-1", WorldType::forest, 1}})
                          .Object());
    }
    if (c.saveService) {
      engine::SceneObject& saveObject = engine::SceneObject::Create("Save");
      made.push_back(&saveObject);
      saveObject.AddComponent<test::SaveStub>().level.currentLevelId = c.currentLevel;
      locator.RegisterService<ISaveService>(saveObject.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    }
    Step();
    ASSERT_EQ(PausePresenter::InIntroductionLevel(), c.introduction);

    Open();
    EXPECT_EQ(Button("Main/Inventory")->controlEnabled(), !c.introduction);
    EXPECT_EQ(Button("Main/QuitToMap")->controlEnabled(), !c.introduction);
    // In there the keys walk resume, settings, quit to title, and back.
    const Entries walk = c.introduction ? Entries{"Settings", "QuitToTitle", "Settings", "Resume"}
                                        : Entries{"Inventory", "QuitToMap", "Inventory", "Resume"};
    Entries walked;
    for (std::uint32_t press : {DOWN, DOWN, UP, UP}) {
      Press(press);
      walked.push_back(Selected());
    }
    EXPECT_EQ(walked, walk);
    // A click reaches the map button even where the keys skip it; there it asks nothing.
    Button("Main/QuitToMap")->Click();
    Step();
    EXPECT_EQ(Page(), c.introduction ? "paused" : "confirm");

    m_gui->CloseAll();
    Step(2);
    TakePauses();
    for (engine::SceneObject* object : made) engine::Destroy(object);
    Step();
  }
}

// The toggle flips the stored control scheme (a stick unless 0 is stored) and names the new one.
TEST_F(PauseMenuTest, TheTouchControlToggleStoresAndNamesTheScheme) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    const char* shownAtOpen;
    int storedAfter;
    const char* shownAfter;
  };
  const Case cases[] = {
      {"unset", std::nullopt, "ANALOG STICK", 0, "D-PAD"},
      {"the stick", 1, "ANALOG STICK", 0, "D-PAD"},
      {"the pad", 0, "D-PAD", 1, "ANALOG STICK"},
  };
  engine::Preferences& prefs = engine::Engine::Current().Service<engine::Preferences>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.DeleteKey(PausePresenter::_controlKey);
    if (c.stored) prefs.SetInt(PausePresenter::_controlKey, *c.stored);
    PausePresenter& menu = Open();
    EXPECT_EQ(Text("Settings/Toggle/Label"), c.shownAtOpen);
    EXPECT_EQ(Text("Settings/CurrentControls"), std::string("CURRENT CONTROLS: ") + c.shownAtOpen);
    menu.OnToggleVirtualGamepadControlButtonClicked();
    EXPECT_EQ(prefs.GetInt(PausePresenter::_controlKey, -1), c.storedAfter);
    EXPECT_EQ(Text("Settings/Toggle/Label"), c.shownAfter);
    EXPECT_EQ(Text("Settings/CurrentControls"), std::string("CURRENT CONTROLS: ") + c.shownAfter);
    m_gui->CloseAll();
    Step(2);
    TakePauses();
  }
}

/// Writes, in one list, the map announcements and where the app controller was sent.
struct LeaveRecorder final : engine::Component, AppControllerSpi {
  void Awake() override { EventBus::instance().AddListener<QuitToMapEvent>(*this, &LeaveRecorder::OnQuitToMap); }
  void OnDestroy() override { EventBus::instance().RemoveListener<QuitToMapEvent>(*this, &LeaveRecorder::OnQuitToMap); }
  void OnQuitToMap(const QuitToMapEvent&) { order.push_back("QuitToMapEvent"); }
  engine::Signal<bool>& ApplicationPause() override { return pause; }
  float loadProgress() const override { return 0.0f; }
  PlacePtr currentPlace() const override { return {}; }
  bool GoToPlace(PlacePtr place) override {
    order.push_back("go to " + (place ? place->placeName() : std::string("null")));
    return true;
  }
  bool GoToPlaceAsync(PlacePtr place) override { return GoToPlace(std::move(place)); }
  bool HasPlace(const PlacePtr&) override { return true; }
  void GoToPlaceWithoutTransitions(PlacePtr place) override { GoToPlace(std::move(place)); }
  void StartApp() override {}
  void ChangeActiveController(PlaceController*) override {}
  engine::Signal<bool> pause;
  Entries order;
};

// Confirming leaves the level: to the title at once, to the map only after the level has been told.
TEST_F(PauseMenuTest, ConfirmingLeavesForTheMapOrTheTitle) {
  struct Case {
    const char* name;
    const char* button;
    Entries order;
  };
  const Case cases[] = {
      {"quit to map", "Main/QuitToMap", {"QuitToMapEvent", "go to map"}},
      {"quit to title", "Main/QuitToTitle", {"go to title"}},
  };
  LeaveRecorder& app = engine::SceneObject::Create("AppController").AddComponent<LeaveRecorder>();
  AppController::SetImpl(&app);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.order.clear();
    Open();
    Button(c.button)->Click();
    Step();
    ASSERT_EQ(Page(), "confirm");
    Button("Confirm/Yes")->Click();
    EXPECT_EQ(app.order, c.order);
    m_gui->CloseAll();
    Step(2);
    TakePauses();
  }
}

}  // namespace
}  // namespace game
