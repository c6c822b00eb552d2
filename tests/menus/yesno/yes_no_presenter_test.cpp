// The shipped yes-or-no menu under the menu manager, asked by a script's YesNoAction: it shows the two
// texts, Ok answers yes and Cancel no (never the press that opened it), it pauses the world and not the
// hero, and the script's leaving closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/strings.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "input/buttons/i_input_source.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/register_menus_types.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/scrim.h"
#include "tests/menus/pause_recorder.h"
#include "tests/support/engine_fixture.h"
#include "world/contracts/i_yes_no_model.h"
#include "world/register_world_types.h"

namespace game {
namespace {

constexpr std::uint32_t OK = Bits(ButtonCode::Ok);
constexpr std::uint32_t LEFT = Bits(ButtonCode::Left);

class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

class YesNoMenuTest : public engine::test::EngineTest {
protected:
  YesNoMenuTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped menu template
    engine::RegisterFsmTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);   // the buttons' colliders
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterWorldTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    m_pauses = &engine::SceneObject::Create("Recorder").AddComponent<test::PauseRecorder>();
    engine::SceneObject& gui = engine::SceneObject::Create("Gui");
    Scrim& scrim = gui.AddComponent<Scrim>();
    m_gui = &gui.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(scrim);
    gui.AddComponent<GuiView>().m_guiTemplates.push_back(
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/yes_no.json"));
    engine::fsm::FsmRuntime::Current().Library().AddText("question", R"({"start": "Ask", "states": [
        {"name": "Ask", "actions": [{"type": "YesNoAction",
           "fields": {"m_headerText": "The well", "m_messageText": "Make a wish?"}}],
         "on": {"yes": "Yes", "no": "No", "leave": "Away"}},
        {"name": "Yes"}, {"name": "No"}, {"name": "Away"}]})");
    Step();
  }
  ~YesNoMenuTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  /// The question asked in the frame Ok or Cancel goes down, as a press that reached a talk would.
  engine::Fsm& Ask(std::uint32_t heldWhileAsking) {
    m_buttons->held = heldWhileAsking;
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Script");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph("question");
    m_engine.WakeTree(o);
    Step();
    return fsm;
  }
  void Frame(std::uint32_t held) {
    m_buttons->held = held;
    Step();
  }
  const engine::Component* Menu() const { return m_gui->activePresenter(); }
  std::string Text(const char* child) const {
    const engine::SceneObject* o = Menu()->Object().FindChild(child);
    const OvUITxt* text = o != nullptr ? o->GetComponent<OvUITxt>() : nullptr;
    OvUITxt* writable = const_cast<OvUITxt*>(text);
    return writable != nullptr ? writable->text() : "(none)";
  }

  engine::TypeRegistry m_registry;
  HeldButtons* m_buttons = nullptr;
  test::PauseRecorder* m_pauses = nullptr;
  GuiPresenter* m_gui = nullptr;
};

// The town's well asks in localisation keys: the panel shows their texts, and plain texts as written
// (the table above).
TEST_F(YesNoMenuTest, AQuestionAskedInKeysShowsTheirTexts) {
  engine::fsm::FsmRuntime::Current().Library().AddText("keyed", R"({"start": "Ask", "states": [
      {"name": "Ask", "actions": [{"type": "YesNoAction",
         "fields": {"m_headerText": "TOWN_GHOST_Q_HEADER", "m_messageText": "TOWN_GHOST_Q_TEXT"}}]}]})");
  ASSERT_TRUE(engine::ui::Strings::Exists("TOWN_GHOST_Q_HEADER"));
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Well");
  o.AddComponent<engine::Fsm>().SetGraph("keyed");
  m_engine.WakeTree(o);
  Step();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Text("Header"), engine::ui::Strings::Get("TOWN_GHOST_Q_HEADER"));
  EXPECT_EQ(Text("Message"), engine::ui::Strings::Get("TOWN_GHOST_Q_TEXT"));
  EXPECT_NE(Text("Message"), "TOWN_GHOST_Q_TEXT");
  m_gui->CloseAll();
  engine::DestroyNow(&o);
  Step(2);
}

// The question opens with No highlighted: a later Ok answers no, and yes takes a move to Yes first.
TEST_F(YesNoMenuTest, ALaterOkPressesTheHighlightedAnswerAndTheAnswerClosesTheMenu) {
  struct Case {
    const char* name;
    std::uint32_t opening;
    std::vector<std::uint32_t> after;
    const char* expected;
  };
  const Case cases[] = {
      {"Ok held from the opening press", OK, {OK, OK}, "Ask"},
      {"a later Ok", OK, {0, OK}, "No"},
      {"Left, then Ok", 0, {0, LEFT, 0, OK}, "Yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Fsm& script = Ask(c.opening);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->Object().Name(), "YesNoMenu");
    EXPECT_EQ(Text("Header"), "The well");
    EXPECT_EQ(Text("Message"), "Make a wish?");
    for (std::uint32_t held : c.after) Frame(held);
    Frame(0);
    Step(30);
    EXPECT_EQ(script.ActiveStateName(), c.expected);
    EXPECT_EQ(Menu() == nullptr, std::string(c.expected) != "Ask") << "the answer leaves the state, which closes the menu";
    EXPECT_EQ(m_pauses->Take().front(), "Pause 1 0 YesNoMenu") << "the world pauses, the hero does not";
    m_gui->CloseAll();
    engine::DestroyNow(script.Object());
    Step(2);
    m_pauses->Take();
  }
}

TEST_F(YesNoMenuTest, LeavingTheStateAnotherWayClosesTheMenu) {
  engine::Fsm& script = Ask(0);
  ASSERT_NE(Menu(), nullptr);
  script.SendEvent("leave");
  Step(30);
  EXPECT_EQ(script.ActiveStateName(), "Away");
  EXPECT_EQ(Menu(), nullptr);
}

/// A question that keeps every answer, made shared as the story's own is, so the open request holds it.
struct RecordingQuestion final : IYesNoModel {
  void SetResponse(bool yes) override { answers.push_back(yes); }
  std::string headerText() const override { return "Header"; }
  std::string messageText() const override { return "Message"; }
  std::vector<bool> answers;
};

// The panel answers each click and stays up: only the asker's CLOSE takes it away, with the unpause.
TEST_F(YesNoMenuTest, EveryClickAnswersAndOnlyTheCloseRequestRemovesThePanel) {
  auto question = std::make_shared<RecordingQuestion>();
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::YesNoMenu, GuiEvent::Command::OPEN, question.get(), true));
  Step(2);
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Text("Header"), "Header");
  engine::SceneObject& menu = m_gui->activePresenter()->Object();
  menu.FindChild("Yes")->GetComponent<OvUIBtn>()->Click();
  menu.FindChild("No")->GetComponent<OvUIBtn>()->Click();
  Step(5);
  EXPECT_EQ(question->answers, (std::vector<bool>{true, false}));
  EXPECT_NE(Menu(), nullptr);
  m_pauses->Take();
  EventBus::instance().Raise(GuiEvent(GuiEvent::Names::YesNoMenu, GuiEvent::Command::CLOSE, true));
  Step(2);
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(m_pauses->Take(), (std::vector<std::string>{"Pause 0 0 YesNoMenu"}));
}

}  // namespace
}  // namespace game
