// The menu manager: the room change behind the scrim, menus opened, closed and left by event with their
// pause events, unknown names, a close during a room change, and switching the menus off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "menus/gui/gui_presenter.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/scrim.h"
#include "tests/menus/pause_recorder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Entries = std::vector<std::string>;

struct MenuStub final : engine::Component {};

using test::PauseRecorder;

class GuiPresenterTest : public engine::test::EngineTest {
protected:
  GuiPresenterTest() {
    // This suite's own menus, beside this file.
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "gui" / "content").string();
    RegisterMenusTypes(m_registry);
    m_registry.AddComponent<MenuStub>("MenuStub");
    engine::TypeRegistry::SetCurrent(&m_registry);
    m_pauses = &engine::SceneObject::Create("Recorder").AddComponent<PauseRecorder>();
    engine::SceneObject& o = engine::SceneObject::Create("Gui");
    m_scrim = &o.AddComponent<Scrim>();
    m_gui = &o.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(*m_scrim);
    for (const char* name : {"PauseMenu", "InventoryMenuTemplate"})
      m_gui->m_guiTemplates.push_back(
          engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(std::string("templates/") + name + ".json"));
    Step();
  }
  ~GuiPresenterTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  static void Raise(const char* name, GuiEvent::Command command, bool scrim = true) {
    EventBus::instance().Raise(GuiEvent(name, command, scrim));
  }
  std::string Active() const {
    const engine::Component* menu = m_gui->activePresenter();
    return menu != nullptr ? menu->Object().Name() : std::string("none");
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

TEST_F(GuiPresenterTest, MenusOpenCloseAndGoBackWithTheirPauseEvents) {
  engine::test::LogCapture log;
  Raise("PauseMenu", GuiEvent::Command::OPEN);
  EXPECT_EQ(Active(), "PauseMenu");
  EXPECT_EQ(m_gui->activePresenter()->Object().Parent(), &m_gui->Object());
  EXPECT_EQ(m_scrim->targetAlpha(), 0.5f);
  Raise("InventoryMenuTemplate", GuiEvent::Command::OPEN, false);
  EXPECT_EQ(Active(), "InventoryMenuTemplate");
  EXPECT_EQ(m_gui->stackSize(), 2u);
  EXPECT_EQ(TakePauses(), (Entries{"Pause 1 0 PauseMenu", "Pause 1 0 InventoryMenuTemplate"}));

  Raise("InventoryMenuTemplate", GuiEvent::Command::GOBACK);
  EXPECT_EQ(Active(), "PauseMenu");   // a fresh pause menu from the first request
  EXPECT_EQ(TakePauses(), (Entries{"Pause 1 0 PauseMenu"}));
  Raise("PauseMenu", GuiEvent::Command::GOBACK);
  EXPECT_EQ(Active(), "none");
  EXPECT_EQ(TakePauses(), (Entries{"Pause 0 0 -"}));
  EXPECT_EQ(m_scrim->targetAlpha(), 0.0f);

  Raise("PauseMenu", GuiEvent::Command::OPEN);
  Raise("InventoryMenuTemplate", GuiEvent::Command::CLOSE);   // not the menu shown
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Cannot find GuiPresenter with name InventoryMenuTemplate."));
  EXPECT_EQ(Active(), "PauseMenu");
  Raise("PauseMenu", GuiEvent::Command::CLOSE);
  EXPECT_EQ(Active(), "none");
  EXPECT_EQ(m_gui->stackSize(), 0u);
  EXPECT_EQ(TakePauses(), (Entries{"Pause 1 0 PauseMenu", "Pause 0 0 PauseMenu"}));
  Step();
  int menus = 0;
  for (std::size_t i = 0; i < m_gui->GetTransform().ChildCount(); ++i) ++menus;
  EXPECT_EQ(menus, 0);   // every closed or replaced menu is gone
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

TEST_F(GuiPresenterTest, DisableGuiClosesEverythingAndRefusesLaterMenus) {
  Raise("PauseMenu", GuiEvent::Command::OPEN);
  TakePauses();
  m_gui->DisableGui();
  EXPECT_EQ(Active(), "none");
  EXPECT_EQ(TakePauses(), (Entries{"Pause 0 0 PauseMenu"}));
  EXPECT_EQ(m_scrim->targetAlpha(), 0.0f);
  Raise("PauseMenu", GuiEvent::Command::OPEN);
  EXPECT_EQ(Active(), "none");
  EXPECT_TRUE(TakePauses().empty());
}

}  // namespace
}  // namespace game
