// The title's save-slot menu over a data directory holding an empty slot 0, a used slot 1 and a damaged
// slot 2 (the fixture files of the whole-game runs): what each input script leaves on disk, in the
// preferences, in the places asked for and on screen, and what each slot's labels say.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/settings/preferences.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/hud/life_presenter.h"
#include "menus/register_menus_types.h"
#include "menus/title/file_button.h"
#include "menus/title/file_select_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "menus/title/title_scene_view.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"
#include "tests/economy/economy_fixture.h"
#include "tests/menus/place_recorder.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/register_world_types.h"

namespace game {
namespace {

// Reports the mask that Frame writes before it steps; the mask stays until the next Frame, so a
// script has to release its keys itself.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

// Reads in binary so that the text matches the slot files byte for byte in Slot. A file that
// cannot be opened gives an empty string and no error.
std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(QUIB_TESTS_DIR) + "/play/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string USED = ReadFixture("slot_used.txt");
const std::string DAMAGED = ReadFixture("slot_damaged.txt");

// Builds the title scene and the slot menu from their shipped content over the fixture's data
// directory, then drives them with named steps. The tests read the outcome back through small
// helpers that turn files, selection and labels into strings, so a flow can be written as a row of
// a table.
class FileSelectTest : public test::EconomyTest {
protected:
  FileSelectTest() {
    engine::RegisterFsmTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);   // the buttons' colliders
    engine::RegisterRenderTypes(m_registry);    // the hearts' animators
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterWorldTypes(m_registry);
    RegisterMenusTypes(m_registry);
    // Set before the title and menu are made, because the templates are instantiated from the
    // registered types.
    engine::TypeRegistry::SetCurrent(&m_registry);
    AppStartup::SetAppStarted(true);
    m_places = &engine::SceneObject::Create("AppController").AddComponent<test::PlaceRecorder>();
    // Requests for another place go to the recorder, whose list the flows compare, so no level is
    // really entered.
    AppController::SetImpl(m_places);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    test::AddTownAndForestLevels(*m_locator);
    // Slot 0 is left unwritten, which is what makes it the empty slot.
    WriteSlot(1, USED);
    WriteSlot(2, DAMAGED);

    MakeTitle();
  }
  ~FileSelectTest() override {
    // The recorder and the registry belong to this test, so both global pointers are cleared
    // before they go.
    AppController::SetImpl(nullptr);
    engine::TypeRegistry::SetCurrent(nullptr);
  }

  /// A new title and slot menu in place of the last ones, on the press-start screen's second frame.
  void MakeTitle() {
    // The old pair is destroyed at once, so it cannot react to the next script's keys beside the
    // new one.
    if (m_title != nullptr) engine::DestroyNow(&m_title->Object());
    if (m_menu != nullptr) engine::DestroyNow(&m_menu->Object());
    // Cleared before rebuilding: if the template fails to load, m_menu stays null and the
    // ASSERT_NE in the tests stops there instead of following a dead pointer.
    m_title = nullptr;
    m_menu = nullptr;
    engine::SceneObject& title = engine::SceneObject::Create("TitleScene");
    m_animator = &title.AddComponent<engine::Animator>();
    m_animator->SetController(
        engine::ResourceCache::Current()->LoadFile<engine::AnimatorController>("resources/Animators/title.json").Shared());
    TitleSceneView& view = title.AddComponent<TitleSceneView>();
    view.m_titleMenuAnimator = *m_animator;
    m_title = &title.AddComponent<TitleScenePresenter>();
    engine::SceneObject* menu = engine::Instantiate(
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/file_select.json"));
    m_menu = menu != nullptr ? menu->GetComponent<FileSelectPresenter>() : nullptr;
    if (m_menu != nullptr) {
      // Title and menu are separate objects, so they are linked by hand in both directions. The
      // menu's view gets the title's animator, which is why the flows can read the "copy" flag
      // from m_animator.
      m_menu->m_scenePresenter = *m_title;
      if (FileSelectView* menuView = menu->GetComponent<FileSelectView>()) menuView->titleAnimator = *m_animator;
      view.m_fileSelectPresenter = *m_menu;
    }
    Frame(0, 2);   // the press-start screen has lived a frame
    m_title->Bind();   // as the app controller does when the title takes control
  }

  // Sets the mask first and then steps, so all the frames asked for see the same keys held.
  void Frame(std::uint32_t held, int frames = 1) {
    m_buttons->held = held;
    Step(frames);
  }
  /// One step of a script: a key pressed for a frame and let go, a click on a named button of the menu
  /// ("slot N" for a slot), or "wait" for the load's half second.
  void Do(const std::string& step) {
    // Steps are tried as a key, then as one of the two special words, then as a button name. A
    // button may therefore not be called "ok" or "wait".
    struct Key {
      const char* name;
      ButtonCode code;
    };
    static const Key keys[] = {{"ok", ButtonCode::Ok},       {"cancel", ButtonCode::Cancel}, {"left", ButtonCode::Left},
                               {"right", ButtonCode::Right}, {"up", ButtonCode::Up},         {"down", ButtonCode::Down},
                               {"option", ButtonCode::Option}};
    for (const Key& k : keys)
      if (step == k.name) {
        Frame(Bits(k.code));
        // The empty frame releases the key. Without it the two presses in "ok", "ok" would run
        // together into one long hold.
        Frame(0);
        return;
      }
    // The pair needs its own step because the plain "ok" adds a release frame, and Cancel would
    // then arrive one frame later than this case wants.
    if (step == "ok, then cancel") {   // Cancel in the very next frame
      Frame(Bits(ButtonCode::Ok));
      Frame(Bits(ButtonCode::Cancel));
      Frame(0);
      return;
    }
    if (step == "wait") {
      Frame(0, 40);
      return;
    }
    OvUIBtn* button = Button(step);
    // A failed assertion returns from Do alone; the flow's loop still goes on to its next step.
    ASSERT_NE(button, nullptr) << step;
    button->Click();
    Frame(0);
  }
  OvUIBtn* Button(const std::string& name) {
    // Searching backwards from position 0 is a prefix test. "slot 1" leaves "1" after its five
    // characters and so gives file button 1; text that is no number there makes stoi throw.
    if (name.rfind("slot ", 0) == 0) {
      FileButton* slot = m_menu->fileButton(std::stoi(name.substr(5)));
      return slot != nullptr ? slot->m_button.Get() : nullptr;
    }
    // The sub-menu is searched first, then the confirm box, then the menu's root, so of two
    // children with one name the earlier path wins. The first child found ends the search, even if
    // it carries no button.
    const char* paths[] = {"SubMenu/", "Confirm/", ""};
    for (const char* p : paths)
      if (engine::SceneObject* o = m_menu->Object().FindChild(p + name)) return o->GetComponent<OvUIBtn>();
    return nullptr;
  }
  /// What a slot file holds: "none", "used", "damaged" or "other".
  std::string Slot(int i) const {
    if (!std::filesystem::exists(SlotFile(i))) return "none";
    const std::string text = ReadSlot(i);
    // Whole texts are compared, so a copied slot counts as "used" only if it is identical to the
    // fixture file. A save rewritten with any difference becomes "other".
    return text == USED ? "used" : text == DAMAGED ? "damaged" : "other";
  }
  std::string Selected() const {
    OvUIButtonKeys* keys = OvUIButtonKeys::selectedObject();
    // Flows use "(none)" to say that the menu is not showing, as well as that no button is
    // highlighted.
    return keys != nullptr ? keys->Object().Name() : "(none)";
  }
  // The label is chosen by a pointer to member, so one helper reads any text field of the button,
  // for example &FileButton::m_pixelsLabel. The slot must exist, as the button itself is not
  // checked for null.
  std::string Label(int slot, engine::Ref<OvUITxt> FileButton::*label) {
    OvUITxt* text = (m_menu->fileButton(slot)->*label).Get();
    return text != nullptr ? text->text() : "(no label)";
  }
  std::string ConfirmText() { return m_menu->GetView()->confirmWindowText(); }
  int Preference() {
    // The default of -1 tells a preference that was not written from one written as 0, the value
    // the new-game flow expects.
    return engine::Engine::Current().Service<engine::Preferences>().GetInt(
        TitleScenePresenter::SHOW_CINEMATIC_DUE_TO_IDLE, -1);
  }

  engine::TypeRegistry m_registry;
  test::PlaceRecorder* m_places = nullptr;
  HeldButtons* m_buttons = nullptr;
  engine::Animator* m_animator = nullptr;
  TitleScenePresenter* m_title = nullptr;
  FileSelectPresenter* m_menu = nullptr;
};

TEST_F(FileSelectTest, EachSlotShowsItsSummary) {
  ASSERT_NE(m_menu, nullptr);
  // Leaves the press-start screen, so the labels are read with the slot menu open.
  Do("ok");
  struct Row {
    int slot;
    const char* number;
    const char* zone;
    const char* level;
    const char* villagers;
    const char* coins;
    bool hearts;
  };
  // File numbers are shown counting from one, so slot 0 reads "1". The empty and the damaged slot
  // differ only in their number and zone text; the used one formats its coins with a thousands
  // separator.
  const Row rows[] = {
      {0, "1", "New Game", "", "", "", false},
      {1, "2", "Forest", "1-1", "2", "1,250", true},
      {2, "3", "Damaged save", "", "", "", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.slot);
    EXPECT_EQ(Label(r.slot, &FileButton::m_fileNumberLabel), r.number);
    EXPECT_EQ(Label(r.slot, &FileButton::m_zoneNameLabel), r.zone);
    EXPECT_EQ(Label(r.slot, &FileButton::m_levelLabel), r.level);
    EXPECT_EQ(Label(r.slot, &FileButton::m_savedVillagersLabel), r.villagers);
    EXPECT_EQ(Label(r.slot, &FileButton::m_pixelsLabel), r.coins);
    const LifePresenter* hearts = m_menu->fileButton(r.slot)->m_heartsPresenter.Get();
    ASSERT_NE(hearts, nullptr);
    if (r.hearts) {
      EXPECT_TRUE(hearts->Object().IsActiveInHierarchy());
      EXPECT_EQ(hearts->hudHearts().size(), 4u) << "three and the heart piece";
    }
  }
  EXPECT_FALSE(m_menu->fileButton(2)->m_heartsPresenter->Object().ActiveSelf()) << "a damaged slot shows no hearts";
  EXPECT_EQ(m_menu->fileButton(0)->Object().Name(), "FileButton0");
}

// One script and the state it must leave behind. The expectations are read after the last step
// only, so a state passed through on the way needs a flow of its own that stops there.
struct Flow {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> files;   // slots 0, 1 and 2 afterwards
  std::string confirmText;          // "" when the box is closed
  std::string selected;             // the highlighted button
  bool copyMode;
  std::vector<std::string> places;
  int preference;                   // -1: not written
  std::string logLine;              // one the flow must log, or ""
};

TEST_F(FileSelectTest, FlowsLeaveTheirFilesPlacesAndScreen) {
  // To follow "Yes deletes": ok opens the menu, right moves from slot 0 to slot 1, ok opens its
  // sub-menu on Select, two downs reach Delete, ok asks with No selected, left moves to Yes and
  // the last ok removes the file. In the mouse flow the first "slot 0" after Copy is the
  // destination, and the second opens the slot just filled.
  const Flow flows[] = {
      {"an empty slot asks for a new game", {"ok", "ok"}, {"none", "used", "damaged"},
       "Start a new game?", "Yes", false, {}, -1, ""},
      {"Yes on it starts the introduction", {"ok", "ok", "ok", "wait"}, {"none", "used", "damaged"},
       "", "(none)", false, {"cinema"}, 0, "Loading slot 0 (empty)"},
      {"a used slot opens its sub-menu", {"ok", "right", "ok"}, {"none", "used", "damaged"},
       "", "Select", false, {}, -1, ""},
      {"Select and Yes load it for the map", {"ok", "right", "ok", "ok", "ok", "wait"}, {"none", "used", "damaged"},
       "", "(none)", false, {"map"}, -1, "Loading slot 1 (used)"},
      {"Copy waits for a destination", {"ok", "right", "ok", "down", "ok"}, {"none", "used", "damaged"},
       "", "FileButton0", true, {}, -1, " Asking the player where to copy index 1to."},
      {"copying onto the empty slot asks nothing", {"ok", "right", "ok", "down", "ok", "ok"},
       {"used", "used", "damaged"}, "", "FileButton0", false, {}, -1, "SaveService is attempting to copy index 1 to 0"},
      {"copying onto a used slot asks with No selected",
       {"ok", "right", "ok", "down", "ok", "ok", "right", "ok", "down", "ok", "ok"}, {"used", "used", "damaged"},
       "Overwrite this save?", "No", true, {}, -1, ""},
      {"Back from the question goes back to choosing the same destination",
       {"ok", "right", "ok", "down", "ok", "right", "ok", "cancel"}, {"none", "used", "damaged"},
       "", "FileButton2", true, {}, -1, ""},
      {"Yes on the question overwrites", {"ok", "right", "ok", "down", "ok", "right", "ok", "left", "ok"},
       {"none", "used", "used"}, "", "FileButton2", false, {}, -1, ""},
      {"Delete asks with No selected", {"ok", "right", "ok", "down", "down", "ok"}, {"none", "used", "damaged"},
       "Delete this file?", "No", false, {}, -1, ""},
      {"Yes deletes", {"ok", "right", "ok", "down", "down", "ok", "left", "ok"}, {"none", "none", "damaged"},
       "", "FileButton1", false, {}, -1, "Deleted save"},
      {"the mouse copies and deletes", {"ok", "slot 1", "Copy", "slot 0", "slot 0", "Delete", "Yes"},
       {"none", "used", "damaged"}, "", "FileButton0", false, {}, -1, "Deleted save"},
      {"a damaged slot offers Delete alone", {"ok", "right", "right", "ok", "up", "Select", "Copy"},
       {"none", "used", "damaged"}, "", "Delete", false, {}, -1, ""},
      {"and deletes", {"ok", "right", "right", "ok", "ok", "left", "ok"}, {"none", "used", "none"},
       "", "FileButton2", false, {}, -1, "Deleted save"},
      {"Cancel at the top goes back to the press-start screen", {"ok", "cancel"}, {"none", "used", "damaged"},
       "", "(none)", false, {}, -1, ""},
      {"Cancel in the frame after the menu opened is not seen", {"ok, then cancel"}, {"none", "used", "damaged"},
       "", "FileButton0", false, {}, -1, ""},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.name);
    // Captured from before the title is rebuilt, so an error logged while loading the menu fails
    // the flow too.
    engine::test::LogCapture logs;
    // The fixture's three slots and a new title for each flow.
    for (int i = 0; i < 3; ++i) std::filesystem::remove(SlotFile(i));
    // The files are in place before MakeTitle, so the new menu never sees what the last flow
    // copied or deleted.
    WriteSlot(1, USED);
    WriteSlot(2, DAMAGED);
    m_places->places.clear();
    // The new-game flow writes 0 here, and without the reset the flows after it would read that
    // instead of -1.
    engine::Engine::Current().Service<engine::Preferences>().DeleteKey(TitleScenePresenter::SHOW_CINEMATIC_DUE_TO_IDLE);
    MakeTitle();
    ASSERT_NE(m_menu, nullptr);
    for (const std::string& step : f.steps) Do(step);
    EXPECT_EQ(m_title->filesVisible(), f.selected != "(none)") << "the menu shows while a button of it is selected";
    EXPECT_EQ((std::vector<std::string>{Slot(0), Slot(1), Slot(2)}), f.files);
    // The text is asked for only while the box shows, so wording left over from a closed box does
    // not count.
    EXPECT_EQ(m_menu->confirmVisible() ? ConfirmText() : std::string(), f.confirmText);
    EXPECT_EQ(Selected(), f.selected);
    EXPECT_EQ(m_animator->GetBool("copy"), f.copyMode);
    EXPECT_EQ(m_places->places, f.places);
    EXPECT_EQ(Preference(), f.preference);
    if (!f.logLine.empty()) {
      EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Info, f.logLine)) << f.logLine;
    }
    EXPECT_FALSE(logs.HasContaining(engine::LogLevel::Error, "")) << "no error";
    // While the question is up the slots must not take clicks, or a click could reach a slot
    // behind the box.
    if (!f.confirmText.empty()) {
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(m_menu->fileButton(i)->colliderEnabled()) << "slot " << i << " under the box";
    }
    // Copy mode, an open question and a running load are left out, as there the slots need not be
    // back to normal.
    if (!f.copyMode && f.confirmText.empty() && !m_menu->loadingNextLevel()) {
      // Back at a level where every slot must take clicks again.
      for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_menu->fileButton(i)->colliderEnabled()) << "slot " << i;
        EXPECT_EQ(m_menu->fileButton(i)->sortingOrder(), 1) << "slot " << i << ": the template's order";
      }
    }
  }
}

}  // namespace
}  // namespace game
