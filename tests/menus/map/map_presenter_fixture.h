/*
 * Builds a running world map in code and drives it through simulated buttons. The constructor
 * installs what outlives a single map, such as the input source and the camera. StartMap then
 * assembles the map asleep, connects its parts, wakes them and hands the presenter its model, so
 * the save, the records and the rows have to be set before the call. Tests set the held buttons,
 * step the engine and read the result back from the presenter. A test may start several maps in
 * turn if it detaches the camera and destroys the old presenter and avatar in between.
 */
#pragma once

// The map presenter over the five-icon chain, with held buttons, a main camera and, when asked, the
// shipped map state machine on the presenter's object.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/fsm/fsm.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/label.h"
#include "framework/places/app_controller.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_model.h"
#include "menus/map/map_paths.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_view.h"
#include "menus/map/quib_avatar.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/map/map_chain_fixture.h"
#include "tests/menus/place_recorder.h"

namespace game::test {

class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

// The enumerators are masks already: the cast does no shifting, so several buttons are combined
// with a plain | of their results.
constexpr std::uint32_t Bit(ButtonCode code) { return static_cast<std::uint32_t>(code); }

class MapPresenterTest : public MapChainTest {
protected:
  MapPresenterTest() {
    m_places = &engine::SceneObject::Create("AppController").AddComponent<PlaceRecorder>();
    AppController::SetImpl(m_places);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    m_camera = &camera.AddComponent<engine::Camera>();
  }
  // This body runs before the base class's members, the engine among them, are torn down, so
  // AppController lets go of the recorder while it still exists.
  ~MapPresenterTest() override { AppController::SetImpl(nullptr); }

  /// The map over the five-icon chain (or `layout`'s positions), its avatar template walking at 100 units
  /// per second, started with the save as the test set it.
  MapPresenter& StartMap(const std::vector<engine::Vec3>& layout = {}, bool withMachine = false) {
    // The avatar, form and segment objects are templates: StartMap leaves them asleep and wakes
    // just the paths and the presenter's tree.
    engine::SceneObject& avatarTemplate = m_engine.CreateObjectAsleep("QuibAvatar");
    engine::SceneObject& animParent = m_engine.CreateObjectAsleep("Anim", &avatarTemplate);
    engine::SceneObject& form = m_engine.CreateObjectAsleep("Form1");
    form.AddComponent<AvatarClips>();
    QuibAvatar& avatar = avatarTemplate.AddComponent<QuibAvatar>();
    avatar.m_quibAnimTemplates = {form.GetComponent<AvatarClips>()};
    avatar.m_animParent = &animParent;
    avatar.m_speed = 100.0f;

    engine::SceneObject& segment = m_engine.CreateObjectAsleep("Segment");
    segment.AddComponent<engine::LineRenderer>();
    engine::SceneObject& pathsObject = m_engine.CreateObjectAsleep("MapPaths");
    MapPaths& paths = pathsObject.AddComponent<MapPaths>();
    paths.m_lineRendererTemplate = segment.GetComponent<engine::LineRenderer>();

    engine::SceneObject& root = m_engine.CreateObjectAsleep("MapPresenter");
    MapPresenter& presenter = root.AddComponent<MapPresenter>();
    if (withMachine) {
      // Set before SetGraph so that the name "map" is looked up in the shipped content.
      m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped graph
      root.AddComponent<engine::Fsm>().SetGraph("map");
    }
    engine::SceneObject& hudObject = m_engine.CreateObjectAsleep("MapHud", &root);
    MapHud& hud = hudObject.AddComponent<MapHud>();
    engine::SceneObject& labelA = m_engine.CreateObjectAsleep("A", &hudObject);
    labelA.AddComponent<engine::ui::Label>();
    hud.m_levelLabelA = &labelA.AddComponent<OvWidgetTxt>();
    engine::SceneObject& labelB = m_engine.CreateObjectAsleep("B", &hudObject);
    labelB.AddComponent<engine::ui::Label>();
    hud.m_levelLabelB = &labelB.AddComponent<OvWidgetTxt>();
    presenter.m_hud = &hud;
    engine::SceneObject& viewObject = m_engine.CreateObjectAsleep("MapView", &root);
    MapView& view = viewObject.AddComponent<MapView>();
    view.mapPaths = &paths;
    view.quibAvatarTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(avatarTemplate), false));
    m_icons = MakeChain(m_rows, &viewObject);
    // A layout shorter than the chain moves the first icons only, and surplus positions are
    // ignored. The icons are placed before the tree wakes, so waking components find them where
    // they belong.
    for (std::size_t i = 0; i < layout.size() && i < m_icons.size(); ++i) m_icons[i]->GetTransform().SetPosition(layout[i]);
    m_engine.WakeTree(pathsObject);
    m_engine.WakeTree(root);
    // Comes last, on a map that is awake. The avatar's start is settled when it returns: tests
    // read the location without a step in between.
    presenter.GoWith(std::make_shared<MapModel>());
    return presenter;
  }

  /// The name the HUD's top bar shows.
  static std::string Shown(const MapPresenter& presenter) { return presenter.hud()->currentLabel()->text(); }

  std::string At(const MapPresenter& presenter) const {
    return presenter.currentLocation() != nullptr ? presenter.currentLocation()->Object().Name() : "none";
  }
  /// Holds `buttons` for one frame, then lets the avatar walk until it stands.
  void PressAndArrive(MapPresenter& presenter, std::uint32_t buttons) {
    m_buttons->held = buttons;
    Step();
    // Released after one frame so that the avatar makes a single hop; a direction still held on
    // arrival would carry it on to the next icon.
    m_buttons->held = 0;
    StepUntil([&presenter] { return !presenter.quibAvatar()->isWalking(); }, 300);
  }
  float Facing(MapPresenter& presenter) {
    // The sign of the x scale mirrors the figure: 1 faces right, -1 faces left.
    return presenter.quibAvatar()->m_animParent->GetTransform().LocalScale().x;
  }

  PlaceRecorder* m_places = nullptr;
  HeldButtons* m_buttons = nullptr;
  engine::Camera* m_camera = nullptr;
  // Not owned: the icons live under the map view, and StartMap replaces the list each time.
  std::vector<MapIcon*> m_icons;
  std::vector<IconRow> m_rows = FIVE_ICONS;   // the chain StartMap lays out
};

}  // namespace game::test
