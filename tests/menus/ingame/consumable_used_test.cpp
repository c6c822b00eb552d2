// The shipped consumable-used panel under the menu manager: it describes the consumable it is opened with,
// and its Okay closes it through the manager, which lifts the pause (a panel that only hid itself would
// leave the game paused behind an empty screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/items/consumable.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"
#include "economy/register_economy_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/ingame/consumable_model.h"
#include "menus/ingame/consumable_used_presenter.h"
#include "menus/register_menus_types.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/scrim.h"
#include "tests/menus/pause_recorder.h"
#include "tests/support/engine_fixture.h"
#include "world/register_world_types.h"

namespace game {
namespace {

// Fixture that stands a menu manager up around one panel. Types are registered and made current
// first, then the manager, its scrim and the panel's template are put on a single Gui object, and
// one step runs before the test body. A test opens the panel through the event bus and reads it
// back through m_gui and m_pauses.
class ConsumableUsedMenuTest : public engine::test::EngineTest {
protected:
  ConsumableUsedMenuTest() {
    // Must come before the LoadFile call below, which resolves its relative path against this
    // directory.
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped panel and its texts
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterEconomyTypes(m_registry);
    RegisterWorldTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    // Created before the manager so that it is already in the scene when the first pause is
    // raised.
    m_pauses = &engine::SceneObject::Create("Recorder").AddComponent<test::PauseRecorder>();
    engine::SceneObject& gui = engine::SceneObject::Create("Gui");
    Scrim& scrim = gui.AddComponent<Scrim>();
    m_gui = &gui.AddComponent<GuiPresenter>();
    m_gui->m_guiScrim = engine::Ref<Scrim>(scrim);
    gui.AddComponent<GuiView>().m_guiTemplates.push_back(
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/consumable_used.json"));
    Step();
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while
  // m_registry still exists.
  ~ConsumableUsedMenuTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  // Gives "(none)" when the child or its text component is missing, so a renamed path fails as a
  // readable mismatch. The menu itself is not checked, so a panel must be open when this is
  // called.
  std::string Text(const char* path) const {
    const engine::SceneObject* o = m_gui->activeMenu()->FindChild(path);
    OvUITxt* text = o != nullptr ? const_cast<OvUITxt*>(o->GetComponent<OvUITxt>()) : nullptr;
    return text != nullptr ? text->text() : "(none)";
  }

  engine::TypeRegistry m_registry;
  test::PauseRecorder* m_pauses = nullptr;
  GuiPresenter* m_gui = nullptr;
};

TEST_F(ConsumableUsedMenuTest, ItDescribesTheConsumableAndOkayClosesItThroughTheManager) {
  // The event carries only a raw pointer to the model, so this shared_ptr keeps it alive until the
  // test ends.
  auto model = std::make_shared<ConsumableModel>(std::make_shared<Consumable>(
      ItemData{std::string(Consumable::HealthPotion), "", "", 10, ItemType::Consumable}));
  EventBus::instance().Raise(
      GuiEvent(ConsumableUsedPresenter::MENU_NAME, GuiEvent::Command::OPEN, model.get(), true));
  Step(2);
  ASSERT_NE(m_gui->activeMenu(), nullptr);
  EXPECT_EQ(m_gui->activeMenu()->Name(), "ConsumableUsedMenu");
  EXPECT_EQ(Text("Description/Name"), "Health Potion");
  EXPECT_EQ(Text("Description/Text"), "Restores all of your health.");
  // Take has to empty the recorder as well as return it: the second Take below expects the closing
  // entry alone, with the first number gone from 1 to 0.
  EXPECT_EQ(m_pauses->Take(), (std::vector<std::string>{"Pause 1 0 ConsumableUsedMenu"}));

  m_gui->activeMenu()->FindChild("Okay")->GetComponent<OvUIBtn>()->Click();
  // Closing is given many steps, not the two that opening needs, before the manager is expected to
  // have dropped the panel.
  Step(30);
  EXPECT_EQ(m_gui->activeMenu(), nullptr) << "the manager no longer holds the panel as its menu";
  EXPECT_EQ(m_gui->stackSize(), 0u);
  EXPECT_EQ(m_pauses->Take(), (std::vector<std::string>{"Pause 0 0 ConsumableUsedMenu"})) << "the game resumes";
}

}  // namespace
}  // namespace game
