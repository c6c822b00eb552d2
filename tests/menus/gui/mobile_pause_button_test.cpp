// The HUD's pause button: what a click asks of the menus by the pause state and the time since the last
// unpause, and when its collider lets the pointer reach it.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/messages.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "framework/places/pixel_places.h"
#include "menus/gui/mobile_pause_button.h"
#include "presentation/ui/ov_widget_btn.h"
#include "tests/support/engine_fixture.h"
#include "world/gameplay_manager.h"

namespace game {
namespace {

using Entries = std::vector<std::string>;

/// Writes each menu request as "OPEN PauseMenu scrim" or "CLOSE PauseMenu -".
struct GuiRecorder final : engine::Component {
  // The listener is added and removed in pairs, because DropButton destroys a recorder after each
  // case and the bus outlives it.
  void Awake() override { EventBus::instance().AddListener<GuiEvent>(*this, &GuiRecorder::On); }
  void OnDestroy() override { EventBus::instance().RemoveListener<GuiEvent>(*this, &GuiRecorder::On); }
  void On(const GuiEvent& e) {
    // The command's integer value is the index, so the strings must stay in the enum's order and a
    // recorded command must be 0, 1 or 2.
    static const char* const COMMANDS[] = {"OPEN", "CLOSE", "GOBACK"};
    entries.push_back(std::string(COMMANDS[static_cast<int>(e.command())]) + " " + e.name() +
                      (e.showScrim() ? " scrim" : " -"));
  }
  Entries entries;
};

class MobilePauseButtonTest : public engine::test::EngineTest {
protected:
  MobilePauseButtonTest() {
    // The object is created asleep so that the component is already attached when WakeTree wakes
    // it.
    engine::SceneObject& manager = m_engine.CreateObjectAsleep("GameplayManager");
    manager.AddComponent<GameplayManager>();
    m_engine.WakeTree(manager);
    Step();
  }

  /// A fresh button, a second after the game was last unpaused.
  void MakeButton() {
    engine::SceneObject& o = engine::SceneObject::Create("PauseButton");
    o.AddComponent<engine::ui::Button>();
    m_collider = &o.AddComponent<engine::BoxCollider>();
    o.AddComponent<OvWidgetBtn>();
    m_button = &o.AddComponent<MobilePauseButton>();
    m_gui = &engine::SceneObject::Create("Recorder").AddComponent<GuiRecorder>();
    // Lets the button and the recorder start before the first event is raised, so that both are
    // listening.
    Step();
    // The unpause starts the button's delay afresh, and 60 frames of 1/60 s put it a full second
    // in the past. A case that clicks straight away is therefore not refused for being too soon.
    Pause(false, false);
    Step(60);
    // Drops whatever was recorded during setup, so the entries compared later come from the case
    // alone.
    m_gui->entries.clear();
  }
  void DropButton() {
    // Destruction is immediate rather than at the end of the frame. Otherwise the old button and
    // recorder could still hear the next case's events.
    engine::DestroyNow(m_button->Object());
    engine::DestroyNow(m_gui->Object());
  }
  static void Pause(bool paused, bool hero) { EventBus::instance().Raise(PauseEvent(paused, hero)); }
  void Click() {
    // Sends the click to the receivers on the object directly, without a pointer or a ray. The
    // collider's state therefore does not decide whether a click arrives, and a case can click
    // while it is off.
    engine::SendToComponents<engine::ui::ClickReceiver>(m_button->Object(),
                                                         [](engine::ui::ClickReceiver& r) { r.OnClick(); });
  }

  engine::BoxCollider* m_collider = nullptr;
  MobilePauseButton* m_button = nullptr;
  GuiRecorder* m_gui = nullptr;
};

TEST_F(MobilePauseButtonTest, ClicksAndTheCollider) {
  using Self = std::remove_pointer_t<decltype(this)>;
  // The cases are captureless lambdas that take the fixture as an argument. Naming the type from
  // `this` gives them the generated test class, through which they can reach the protected
  // helpers.
  struct Case {
    const char* name;
    std::function<void(Self&)> act;
    Entries requests;
    bool colliderOn;
  };
  // Each case starts from a fresh button, unpaused for a second and with its collider on. Requests
  // raised by the case itself are recorded too, which is why the shop and blacksmith rows list
  // their own event.
  const Case cases[] = {
      {"not paused: the pause menu opens with the scrim", [](Self& t) { t.Click(); }, {"OPEN PauseMenu scrim"}, true},
      {"0.15 s after an unpause: ignored",
       [](Self& t) {
         Pause(false, false);
         // 9 frames / 60 = 0.15 s, still inside the delay.
         t.Step(9);
         t.Click();
       },
       {}, true},
      {"0.25 s after an unpause: opens",
       [](Self& t) {
         Pause(false, false);
         // 15 frames / 60 = 0.25 s, past the delay. With the row above, this places the limit
         // between 0.15 and 0.25 s.
         t.Step(15);
         t.Click();
       },
       {"OPEN PauseMenu scrim"}, true},
      {"paused with the hero: the pause menu closes",
       [](Self& t) {
         // The second flag separates this case from the next: with it set a click closes the pause
         // menu, without it a click asks for nothing. The collider goes off in both.
         Pause(true, true);
         t.Click();
       },
       {"CLOSE PauseMenu -"}, false},
      {"paused without the hero: nothing",
       [](Self& t) {
         Pause(true, false);
         t.Click();
       },
       {}, false},
      {"a shop opening turns it off",
       [](Self&) { EventBus::instance().Raise(GuiEvent(GuiEvent::Names::Merchant, GuiEvent::Command::OPEN, true)); },
       {"OPEN ItemShopMenu scrim"}, false},
      {"the blacksmith going back turns it on",
       [](Self& t) {
         // Switched off by hand first, since a fresh button has it on and the expected result
         // would otherwise hold without any handler running.
         t.m_collider->SetEnabled(false);
         EventBus::instance().Raise(GuiEvent(GuiEvent::Names::Blacksmith, GuiEvent::Command::GOBACK, true));
       },
       {"GOBACK BlackSmithShopMenu scrim"}, true},
      {"another menu leaves it alone",
       [](Self&) { EventBus::instance().Raise(GuiEvent(GuiEvent::Names::YesNoMenu, GuiEvent::Command::OPEN, true)); },
       {"OPEN YesNoMenu scrim"}, true},
      {"the level's end turns it off", [](Self&) { EventBus::instance().Raise(LevelEndReachedEvent()); }, {}, false},
      {"gameplay loaded turns it on",
       [](Self& t) {
         t.m_collider->SetEnabled(false);
         // A bare scene object is enough here, because the emitted build index is what tells
         // gameplay from the map in the next case. Nothing is really loaded.
         engine::Scene gameplay(9999, "gameplay", PixelPlaces::GAMEPLAY()->sceneIx());
         engine::Engine::Current().Scenes().sceneLoaded.Emit(gameplay, gameplay.BuildIndex(), engine::LoadMode::Additive);
       },
       {}, true},
      {"another scene loaded leaves it off",
       [](Self& t) {
         t.m_collider->SetEnabled(false);
         // Same signal and load mode as the case above with another build index, so the index
         // alone must keep the collider off.
         engine::Scene map(9999, "map", PixelPlaces::MAP()->sceneIx());
         engine::Engine::Current().Scenes().sceneLoaded.Emit(map, map.BuildIndex(), engine::LoadMode::Additive);
       },
       {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeButton();
    c.act(*this);
    // Checked with no frame stepped after the action, so the button has to react while the event
    // or signal is being delivered.
    EXPECT_EQ(m_gui->entries, c.requests);
    EXPECT_EQ(m_collider->IsEnabled(), c.colliderOn);
    DropButton();
  }
}

// Disabled, the button hears nothing: no click is taken and the pause state no longer moves its collider.
TEST_F(MobilePauseButtonTest, ADisabledButtonListensToNothing) {
  MakeButton();
  m_button->SetEnabled(false);
  Click();
  // The same event turns the collider off for an enabled button, as the table above shows, so a
  // collider still on means that it was not heard.
  Pause(true, false);
  EXPECT_TRUE(m_gui->entries.empty());
  EXPECT_TRUE(m_collider->IsEnabled());
}

}  // namespace
}  // namespace game
