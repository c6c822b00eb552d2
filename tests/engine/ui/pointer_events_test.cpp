#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "tests/engine/ui/ui_scene.h"

namespace engine::ui {
namespace {

using Events = std::vector<std::string>;

class PointerEventsTest : public test::UiScene {
protected:
  PointerEventsTest() {
    MakeWidget("Ok", {0, 0}, 40, 0);
    MakeWidget("Other", {-100, 0}, 40, 0);
  }
  /// One frame with the mouse at a UI point; the notifications it gave.
  Events Mouse(Vec2 ui, bool down) {
    MouseAt(ui, down);
    return Frame();
  }
  /// One frame with these fingers down (id, UI point) and these lifted during it.
  Events Touches(std::vector<std::pair<int, Vec2>> down, std::vector<std::pair<int, Vec2>> lifted = {},
                 bool cancel = false) {
    m_sample.contacts.clear();
    m_sample.contactIdsAreFingerIds = true;
    for (auto& [id, ui] : down) m_sample.contacts.push_back({id, Screen(ui), false});
    for (auto& [id, ui] : lifted) m_sample.contacts.push_back({id, Screen(ui), true});
    m_sample.cancelTouches = cancel;
    return Frame();
  }
  Events Frame(int frames = 1) {
    Step(frames);
    Events out;
    out.swap(m_events);
    return out;
  }
  static constexpr Vec2 OK{0, 0};
  static constexpr Vec2 OTHER{-100, 0};
  static constexpr Vec2 EMPTY{100, 60};
};

TEST_F(PointerEventsTest, MouseHoverPressDragClickAndDoubleClick) {
  EXPECT_EQ(Mouse(EMPTY, false), Events{});
  EXPECT_EQ(Mouse(OK, false), Events{"Hover Ok true"});
  EXPECT_EQ(Mouse(OK, true), Events{"Press Ok true"});
  EXPECT_EQ(Mouse({5, 0}, true), Events{"Drag Ok 5,0"});
  EXPECT_EQ(Mouse({5, 0}, false), (Events{"Press Ok false", "Click Ok"}));
  EXPECT_EQ(Mouse({5, 0}, true), Events{"Press Ok true"});
  EXPECT_EQ(Mouse({5, 0}, false), (Events{"Press Ok false", "Click Ok", "DoubleClick Ok"}));
  EXPECT_EQ(Mouse(EMPTY, false), Events{"Hover Ok false"});
}

TEST_F(PointerEventsTest, ADoubleClickNeedsTheSecondClickWithinAQuarterSecond) {
  Mouse(OK, true);
  Mouse(OK, false);
  Frame(15);   // 0.25 s plus the frame of the press
  Mouse(OK, true);
  EXPECT_EQ(Mouse(OK, false), (Events{"Press Ok false", "Click Ok"}));
}

TEST_F(PointerEventsTest, ReleasingElsewhereUnpressesWithoutAClick) {
  Mouse(OK, false);
  Mouse(OK, true);
  EXPECT_EQ(Mouse(OTHER, true), (Events{"Hover Ok false", "Hover Other true", "Drag Ok -100,0"}));
  EXPECT_EQ(Mouse(OTHER, false), Events{"Press Ok false"});   // to the object pressed, and no click
  EXPECT_EQ(Mouse(EMPTY, true), Events{"Hover Other false"});
  EXPECT_EQ(Mouse(OK, false), Events{"Hover Ok true"});      // a press on nothing releases nothing
}

TEST_F(PointerEventsTest, TwoFingersOnTwoButtonsAndACancelledTouch) {
  EXPECT_EQ(Touches({{0, OK}, {1, OTHER}}), (Events{"Press Ok true", "Press Other true"}));
  EXPECT_EQ(Touches({{1, OTHER}}, {{0, OK}}), (Events{"Press Ok false", "Click Ok"}));
  EXPECT_EQ(Touches({}, {{1, OTHER}}), (Events{"Press Other false", "Click Other"}));
  EXPECT_EQ(Touches({}), Events{});
  // A touch cancelled (focus lost) unpresses without a click.
  EXPECT_EQ(Touches({{2, OK}}), Events{"Press Ok true"});
  EXPECT_EQ(Touches({{2, OK}}, {}, true), Events{"Press Ok false"});
  EXPECT_EQ(Touches({}), Events{});
}

TEST_F(PointerEventsTest, KeysGoToTheObjectLastPressed) {
  Mouse(OK, true);
  Mouse(OK, false);
  EXPECT_EQ(PointerEvents::selectedObject()->Name(), "Ok");
  m_sample.keys.set(std::size_t(KeyCode::Tab));
  m_sample.keys.set(std::size_t(KeyCode::A));   // not a navigation key
  EXPECT_EQ(Frame(), Events{"Key Ok Tab"});
  EXPECT_EQ(Frame(), Events{});                  // held, not down again
  m_sample.keys.reset();
  Frame();
  PointerEvents::selectedObject()->SetActive(false);
  m_sample.keys.set(std::size_t(KeyCode::Escape));
  EXPECT_EQ(Frame(), Events{});                  // an inactive selection hears nothing
  m_sample.keys.reset();
  Frame();
  PointerEvents::SetSelectedObject(m_engine.CreateObject("Nobody").Parent());   // null: nothing selected
  m_sample.keys.set(std::size_t(KeyCode::Return));
  EXPECT_EQ(Frame(), Events{});
}

}  // namespace
}  // namespace engine::ui
