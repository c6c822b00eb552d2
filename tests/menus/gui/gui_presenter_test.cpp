// The menu manager: the room change behind the scrim, the menu protocol (open, close and go back by
// event, with the stack, the menu shown, the pause events and the scrim), menus that take time to go,
// menus opened from inside another's start, and where a menu stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "framework/mvp/mb_presenter.h"
#include "framework/transitions/timed_transition_base.h"
#include "menus/gui/gui_model.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/panel_presenter.h"
#include "presentation/ui/scrim.h"
#include "tests/menus/pause_recorder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Entries = std::vector<std::string>;

struct MenuStub final : engine::Component {};

/// A transition that only takes its time.
class Wait final : public TimedTransitionBase {
  void SetDisplayPctComplete(float) override {}
};

/// A menu whose panel comes in and goes out over a second each.
class SlowMenu final : public MBPresenter, public HasPanelTransitions {
public:
  static constexpr float SECONDS = 1.0f;
  PanelTransitionState state() const override { return PanelTransitionState::IN; }
  TransitionPtr PrepareTransitionIn() override { return Seconds(); }
  TransitionPtr PrepareTransitionOut(bool) override { return Seconds(); }
  void TransitionOut(bool) override {}
  void TransitionIn() override {}
  void ForceCompleteActiveTransitions() override {}

private:
  static TransitionPtr Seconds() {
    auto t = std::make_shared<Wait>();
    t->SetDur(SECONDS);
    return t;
  }
};

/// A menu that, as it starts, asks for the inventory on top of itself.
class NestingMenu final : public MBPresenter {
public:
  void GoWith(Model*) override { ResetBindGo(); }
  void Go() override {
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::InventoryMenu, GuiEvent::Command::OPEN, false));
  }
};

using test::PauseRecorder;

class GuiPresenterTest : public engine::test::EngineTest {
protected:
  GuiPresenterTest() {
    // This suite's own menus, beside this file.
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "gui" / "content").string();
    RegisterMenusTypes(m_registry);
    m_registry.AddComponent<MenuStub>("MenuStub");
    m_registry.AddComponent<SlowMenu>("SlowMenu");
    m_registry.AddComponent<NestingMenu>("NestingMenu");
    engine::TypeRegistry::SetCurrent(&m_registry);
    m_pauses = &engine::SceneObject::Create("Recorder").AddComponent<PauseRecorder>();
    engine::SceneObject& o = engine::SceneObject::Create("Gui");
    m_scrim = &o.AddComponent<Scrim>();
    m_gui = &o.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(*m_scrim);
    GuiView& view = o.AddComponent<GuiView>();
    for (const char* name : {"PauseMenu", "InventoryMenuTemplate", "SlowMenu", "NestingMenu"})
      view.m_guiTemplates.push_back(
          engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(std::string("templates/") + name + ".json"));
    Step();
  }
  ~GuiPresenterTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  static void Raise(const std::string& name, GuiEvent::Command command, bool scrim = true) {
    EventBus::instance().Raise(GuiEvent(name, command, scrim));
  }
  std::string Active() const {
    const engine::SceneObject* menu = m_gui->activeMenu();
    return menu != nullptr ? menu->Name() : std::string("none");
  }
  std::string Stack() const {
    std::string out;
    for (const GuiEvent& e : m_gui->guiEventStack()) out += (out.empty() ? "" : ",") + e.name();
    return out;
  }
  /// The menu objects under the manager (a destroyed one goes at the end of its frame).
  std::string Menus() const {
    std::string out;
    const engine::Transform& t = m_gui->GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) out += (out.empty() ? "" : ",") + t.Child(i).Object().Name();
    return out;
  }
  Entries TakePauses() { return m_pauses->Take(); }

  engine::TypeRegistry m_registry;
  PauseRecorder* m_pauses = nullptr;
  Scrim* m_scrim = nullptr;
  GuiPresenter* m_gui = nullptr;
};

// Half a second to opaque, the room changed once while covered, half a second back.
TEST_F(GuiPresenterTest, TheRoomChangeRunsOnceWhileTheScreenIsCovered) {
  int changes = 0;
  m_gui->StartRoomTransition([&changes] { ++changes; });
  EXPECT_TRUE(m_gui->transitioningRooms());
  Step(29);
  EXPECT_LT(m_scrim->currentAlpha(), 1.0f);
  EXPECT_EQ(changes, 0);
  Step(1);
  EXPECT_EQ(m_scrim->currentAlpha(), 1.0f);
  Step(2);   // the scrim calls back the frame after it arrived
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(m_gui->transitioningRooms());
  Step(30);
  EXPECT_EQ(m_scrim->currentAlpha(), 0.0f);
  Step(30);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(TakePauses().empty());   // the world pauses for a room change, not the manager
}

// The fade counts frame time, not frames: half a second to opaque whatever the frame rate.
TEST_F(GuiPresenterTest, TheRoomChangeFadeTakesHalfASecondAtAnyFrameRate) {
  for (const int fps : {60, 30, 20}) {
    SCOPED_TRACE(fps);
    const double delta = 1.0 / fps;
    const int frames = fps / 2;
    int changes = 0;
    m_gui->StartRoomTransition([&changes] { ++changes; });
    Step(frames - 1, delta);
    EXPECT_LT(m_scrim->currentAlpha(), 1.0f);
    Step(1, delta);
    EXPECT_EQ(m_scrim->currentAlpha(), 1.0f);
    Step(2, delta);
    EXPECT_EQ(changes, 1);
    Step(frames, delta);
    EXPECT_EQ(m_scrim->currentAlpha(), 0.0f);
    EXPECT_EQ(changes, 1);
  }
}

// The protocol as sequences of requests. After each step: the stack (oldest first), the menu shown, the
// pause events it raised, the scrim's target and, where given, the menu objects left a frame later.
TEST_F(GuiPresenterTest, TheMenuProtocol) {
  struct Row {
    std::string op;   // "OPEN name", "OPEN- name" (no scrim), "CLOSE name", "GOBACK name", "DISABLE", "ROOM", "FRAMES n"
    std::string stack;
    std::string active;
    Entries pauses;
    float scrim;
    const char* menus = nullptr;   // checked after one more frame when set
  };
  struct Scenario {
    const char* name;
    std::vector<Row> steps;
  };
  const std::string P = "PauseMenu", I = "InventoryMenuTemplate";
  const Scenario scenarios[] = {
      {"pause, its inventory, back to a fresh pause menu, back to the game",
       {{"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f, "PauseMenu"},
        {"OPEN- InventoryMenuTemplate", P + "," + I, I, {"Pause 1 0 InventoryMenuTemplate"}, 0.5f, "InventoryMenuTemplate"},
        {"GOBACK InventoryMenuTemplate", P, P, {"Pause 1 0 PauseMenu"}, 0.5f, "PauseMenu"},
        {"GOBACK PauseMenu", "", "none", {"Pause 0 0 -"}, 0.0f, ""}}},
      {"the pause menu twice: the second replaces the first, both stacked",
       {{"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f},
        {"OPEN PauseMenu", P + "," + P, P, {"Pause 1 0 PauseMenu"}, 0.5f, "PauseMenu"},
        {"GOBACK PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f, "PauseMenu"}}},
      {"a close names the menu shown, and drops the whole history",
       {{"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f},
        {"OPEN- InventoryMenuTemplate", P + "," + I, I, {"Pause 1 0 InventoryMenuTemplate"}, 0.5f},
        {"CLOSE PauseMenu", P + "," + I, I, {}, 0.5f},
        {"CLOSE InventoryMenuTemplate", "", "none", {"Pause 0 0 InventoryMenuTemplate"}, 0.0f, ""},
        {"CLOSE InventoryMenuTemplate", "", "none", {}, 0.0f}}},
      {"a close during a room change lets the change finish first",
       {{"ROOM", "", "none", {}, 1.0f},
        {"FRAMES 10", "", "none", {}, 1.0f},
        {"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f},
        {"CLOSE PauseMenu", "", "none", {}, 1.0f, ""}}},
      {"menus switched off while the pause menu is up",
       {{"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f},
        {"DISABLE", "", "none", {"Pause 0 0 PauseMenu"}, 0.0f, ""},
        {"OPEN PauseMenu", "", "none", {}, 0.0f, ""}}},
      {"an unknown name", {{"OPEN NoSuchMenu", "", "none", {}, 0.0f, ""}}},
      {"a stray go back with no menu lifts no pause", {{"GOBACK PauseMenu", "", "none", {}, 0.0f, ""}}},
      {"a stray go back naming another menu",
       {{"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f},
        {"GOBACK InventoryMenuTemplate", P, P, {}, 0.5f, "PauseMenu"}}},
      {"a slow menu closed while another opens is the one destroyed when its second is up",
       {{"OPEN SlowMenu", "SlowMenu", "SlowMenu", {"Pause 1 0 SlowMenu"}, 0.5f},
        {"FRAMES 70", "SlowMenu", "SlowMenu", {}, 0.5f},
        {"CLOSE SlowMenu", "", "none", {"Pause 0 0 SlowMenu"}, 0.0f, "SlowMenu"},
        {"OPEN PauseMenu", P, P, {"Pause 1 0 PauseMenu"}, 0.5f, "SlowMenu,PauseMenu"},
        {"FRAMES 70", P, P, {}, 0.5f, "PauseMenu"}}},
      {"a slow menu replaced goes out first, then the new one comes",
       {{"OPEN SlowMenu", "SlowMenu", "SlowMenu", {"Pause 1 0 SlowMenu"}, 0.5f},
        {"FRAMES 70", "SlowMenu", "SlowMenu", {}, 0.5f},
        {"OPEN PauseMenu", "SlowMenu," + P, P, {"Pause 1 0 PauseMenu"}, 0.5f, "SlowMenu,PauseMenu"},
        {"FRAMES 70", "SlowMenu," + P, P, {}, 0.5f, "PauseMenu"}}},
      {"a menu that opens another as it starts gives way to it",
       {{"OPEN NestingMenu", "NestingMenu," + I, I, {"Pause 1 0 NestingMenu", "Pause 1 0 InventoryMenuTemplate"}, 0.5f,
         "InventoryMenuTemplate"},
        {"GOBACK InventoryMenuTemplate", "NestingMenu," + I, I,
         {"Pause 1 0 NestingMenu", "Pause 1 0 InventoryMenuTemplate"}, 0.5f, "InventoryMenuTemplate"}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    for (const Row& step : scenario.steps) {
      SCOPED_TRACE(step.op);
      std::istringstream words(step.op);
      std::string verb, arg;
      words >> verb >> arg;
      if (verb == "OPEN") Raise(arg, GuiEvent::Command::OPEN);
      else if (verb == "OPEN-") Raise(arg, GuiEvent::Command::OPEN, false);
      else if (verb == "CLOSE") Raise(arg, GuiEvent::Command::CLOSE);
      else if (verb == "GOBACK") Raise(arg, GuiEvent::Command::GOBACK);
      else if (verb == "DISABLE") m_gui->DisableGui();
      else if (verb == "ROOM") m_gui->StartRoomTransition([] {});
      else if (verb == "FRAMES") Step(std::stoi(arg));
      EXPECT_EQ(Stack(), step.stack);
      EXPECT_EQ(Active(), step.active);
      EXPECT_EQ(TakePauses(), step.pauses);
      EXPECT_EQ(m_scrim->targetAlpha(), step.scrim);
      if (step.menus != nullptr) {
        Step();
        EXPECT_EQ(Menus(), step.menus);
      }
    }
    // The next scenario starts on a fresh manager: this one's menus and scrim are left behind.
    engine::SceneObject& o = engine::SceneObject::Create("Gui");
    m_scrim = &o.AddComponent<Scrim>();
    GuiView& view = o.AddComponent<GuiView>();
    view.m_guiTemplates = m_gui->Object().GetComponent<GuiView>()->m_guiTemplates;
    engine::DestroyNow(m_gui->Object());
    m_gui = &o.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(*m_scrim);
    Step();
    TakePauses();
  }
}

TEST_F(GuiPresenterTest, StrayRequestsAndMenuNamesAreLogged) {
  engine::test::LogCapture log;
  Raise("PauseMenu", GuiEvent::Command::GOBACK);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Cannot find GuiPresenter with name PauseMenu."));
  Raise("PauseMenu", GuiEvent::Command::OPEN);
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Menu opened: PauseMenu"));
  Raise("InventoryMenuTemplate", GuiEvent::Command::CLOSE);   // not the menu shown
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Cannot find GuiPresenter with name InventoryMenuTemplate."));
  Raise("PauseMenu", GuiEvent::Command::GOBACK);
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "] Closing presenter PauseMenu and showing the previous one."));
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Menu closed: PauseMenu"));
  EventBus::instance().Raise(GuiEvent("PauseMenu", static_cast<GuiEvent::Command>(7), false));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "GuiModel::OnGuiEvent - Unrecognized GuiEvent command!"));
  EXPECT_EQ(Active(), "none");
}

// The menu stands where the manager stands, upright and at its own size, named as its template.
TEST_F(GuiPresenterTest, AMenuStandsWhereTheManagerStands) {
  m_gui->GetTransform().SetPosition({100.0f, 50.0f, 0.0f});
  Raise("PauseMenu", GuiEvent::Command::OPEN);
  const engine::SceneObject* menu = m_gui->activeMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetTransform().Position(), m_gui->GetTransform().Position());
  EXPECT_EQ(menu->GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(menu->Name(), "PauseMenu");
  EXPECT_EQ(menu->Parent(), &m_gui->Object());
}

// A model its manager dropped leaves the bus: the next request reaches nobody.
TEST_F(GuiPresenterTest, ADestroyedModelHearsNoMoreRequests) {
  int heard = 0;
  struct Counter final : Trackable {
    int* heard;
    void On(const GuiEvent&) { ++*heard; }
  } counter;
  counter.heard = &heard;
  const std::size_t before = EventBus::instance().ListenerCount<GuiEvent>();
  {
    auto model = std::make_shared<GuiModel>();
    model->OpenGuiRequested.Add(counter, &Counter::On);
    EXPECT_EQ(EventBus::instance().ListenerCount<GuiEvent>(), before + 1);
    Raise("PauseMenu", GuiEvent::Command::OPEN);
    EXPECT_EQ(heard, 1);
  }
  EXPECT_EQ(EventBus::instance().ListenerCount<GuiEvent>(), before);
  Raise("PauseMenu", GuiEvent::Command::OPEN);
  EXPECT_EQ(heard, 1);
}

TEST_F(GuiPresenterTest, AnUnknownMenuIsAnErrorAndPausesNothing) {
  engine::test::LogCapture log;
  Raise("NoSuchMenu", GuiEvent::Command::OPEN);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "] Cannot find GuiPresenter with name NoSuchMenu."));
  EXPECT_TRUE(TakePauses().empty());
  EXPECT_EQ(m_scrim->targetAlpha(), 0.0f);
  EXPECT_EQ(Active(), "none");
}

TEST_F(GuiPresenterTest, ClosingAMenuDuringARoomChangeLetsTheChangeFinish) {
  int changes = 0;
  m_gui->StartRoomTransition([&changes] { ++changes; });
  Step(10);
  Raise("PauseMenu", GuiEvent::Command::OPEN);   // takes the scrim over
  Step(60);
  EXPECT_EQ(changes, 0);
  TakePauses();
  Raise("PauseMenu", GuiEvent::Command::CLOSE);
  EXPECT_TRUE(TakePauses().empty());   // the room change's owner resumes the game
  EXPECT_TRUE(m_gui->transitioningRooms());
  Step(40);
  EXPECT_EQ(changes, 1);
  Step(40);
  EXPECT_EQ(m_scrim->currentAlpha(), 0.0f);
}

}  // namespace
}  // namespace game
