// The pause sound: once for every pause menu the manager makes, never for another menu, and nothing
// without a clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/ui/register_ui_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/register_menus_types.h"
#include "tests/presentation/audio/audio_test_fixture.h"

namespace game {
namespace {

// Builds a menu manager with two templates and a sound listener, then counts how many audio voices
// start while an open request is being handled. The fixture sets up audio, type registration and
// the templates in that order, and the tests raise open events on the bus and compare voice
// counts. The clip sits on the view, so a test chooses between sound and silence by setting that
// field or leaving it empty.
struct MenuStub final : engine::Component {};

class MenuPauseSoundTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    MakeListener();
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped pause menu
    engine::RegisterUiTypes(m_registry);
    RegisterMenusTypes(m_registry);
    m_registry.AddComponent<MenuStub>("MenuStub");
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::SceneObject& gui = engine::SceneObject::Create("Gui");
    m_gui = &gui.AddComponent<GuiPresenter>();
    m_view = &gui.AddComponent<GuiView>();
    // The relative path is resolved against contentPath at load time, so this load has to come
    // before the path is switched to the test content below.
    m_view->m_guiTemplates.push_back(
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/pause_menu.json"));
    // Another menu from the manager's own suite.
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "gui" / "content").string();
    m_view->m_guiTemplates.push_back(
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/InventoryMenuTemplate.json"));
    Step();
  }
  void TearDown() override {
    engine::TypeRegistry::SetCurrent(nullptr);
    AudioTest::TearDown();
  }
  /// Voices started by one open request.
  static std::size_t VoicesOf(const char* menu) {
    // Both counts are taken around the raise with no frame stepped between, so a voice that ends
    // later cannot distort the difference.
    const std::size_t before = engine::Audio::Voices().size();
    EventBus::instance().Raise(GuiEvent(menu, GuiEvent::Command::OPEN, true));
    return engine::Audio::Voices().size() - before;
  }

  engine::TypeRegistry m_registry;
  GuiPresenter* m_gui = nullptr;
  GuiView* m_view = nullptr;
};

TEST_F(MenuPauseSoundTest, OncePerPauseMenuAndNeverForAnother) {
  m_view->m_menuPauseSfx = MakeClip(0.2f, "pause");
  EXPECT_EQ(VoicesOf(GuiEvent::Names::PauseMenu), 1u);
  Step(30);   // the same clip is refused twice within a moment
  EXPECT_EQ(VoicesOf(GuiEvent::Names::InventoryMenu), 0u);
  Step(30);
  // The inventory has replaced the first pause menu by now, so this request makes a new one and
  // must sound again.
  EXPECT_EQ(VoicesOf(GuiEvent::Names::PauseMenu), 1u);
}

TEST_F(MenuPauseSoundTest, NoClipNoSound) { EXPECT_EQ(VoicesOf(GuiEvent::Names::PauseMenu), 0u); }

}  // namespace
}  // namespace game
