#pragma once

#include <deque>
#include <limits>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/core/routine/routine.h"
#include "framework/events/delegate.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/map/map_model.h"
#include "menus/map/map_view.h"

namespace engine {
class FieldSink;
class Fsm;
class TemplateAsset;
}  // namespace engine

namespace game {

class ISaveService;
class MapHud;
class MapIcon;
class QuibAvatar;
class Scrim;

/// The world map: sets up icons, avatar, camera and roads from the save, walks the avatar from icon to
/// icon on the held directions, and launches the chosen level (fade, save, gameplay). The map's state
/// machine on the same object builds roads, zooms and opens the options; it turns `inputActive` off and
/// on around what it does.
class MapPresenter final : public MBGenericViewComponentPresenter<MapModel, MapView> {
public:
  /// The largest float: the angle of a direction or pair of icons that has none.
  static constexpr float NO_ANGLE = std::numeric_limits<float>::max();
  /// The cone, in degrees either side of a held direction, in which a neighbour is walked to.
  static constexpr float CONE_DEGREES = 45.0f;
  /// The state of the map's machine in which the player's turn is on an icon.
  static constexpr const char* IDLE_STATE = "IdleOnIcon";

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Go() override;

  MapIcon* currentLocation() const { return m_currentLocation.Get(); }
  void SetCurrentLocation(MapIcon* icon);
  /// 3 plus the heart pieces held; 0 without an inventory.
  int heartQuantity() const;
  bool initialized() const { return m_initialized; }
  bool contructionNeeded() const { return m_contructionNeeded; }
  bool inputActive() const { return m_inputActive; }
  void SetInputActive(bool active) { m_inputActive = active; }
  QuibAvatar* quibAvatar() const { return m_quibAvatar.Get(); }
  bool loadingLevelInProgress() const { return m_loadingLevelInProgress; }

  /// The art template of the icon's state; null for none.
  const engine::TemplateAsset* GetIconTemplate(MapIcon* icon);
  void CheckMapInput();
  void MoveToIcon(engine::Vec2 direction);
  /// Degrees between `direction` and the way from `from` to `to`; NO_ANGLE for none.
  static float Angle(engine::Vec2 direction, const MapIcon* from, const MapIcon* to);
  /// Walks through every icon of `icons` in turn.
  void TravelThrough(std::deque<MapIcon*> icons);
  void GoToIcon(MapIcon& icon);
  void HandleQuibArrived();
  void RefreshHud();
  /// The HUD's Play button: launches the current level when the avatar stands on one and input is on.
  void SelectLevel();
  /// Once: loading display, the choice into the save, a fade, then the save and the gameplay place.
  void LoadLevel(const std::string& levelId);
  void ShowOptions();
  void ZoomOut();
  /// Opens and completes every level (a developer's shortcut; nothing calls it).
  void CHEATUnlockAllLevels();

  MapHud* hud() const { return m_hud.Get(); }

  Delegate<MapIcon&> ReachedPlayableLevel{"MapPresenter.ReachedPlayableLevel"};
  Delegate<MapIcon&> MapIconClicked{"MapPresenter.MapIconClicked"};

  engine::Ref<MapHud> m_hud;
  engine::Ref<Scrim> m_globalScrim;
  engine::AudioClip m_nodeReachedSfx;
  engine::AudioClip m_levelSelectSfx;

protected:
  bool ViewIsChildComponent() const override { return true; }

private:
  void AnnounceMapIconClicked(MapIcon& icon);
  /// The drag camera works only while the avatar stands idle on an icon.
  void UpdateDragCamera();
  void UpdateIcons();
  void FindCurrentLocation();
  void SaveIfFirstTimeAtMap();
  void CreateQuibAvatar();
  void WalkTo(MapIcon& icon);
  bool AvatarStanding() const;
  engine::Routine FadeOutAndLoadGameplay();

  bool m_initialized = false;
  bool m_contructionNeeded = false;
  std::deque<engine::Ref<MapIcon>> m_currentTravel;
  engine::Ref<QuibAvatar> m_quibAvatar;
  engine::Ref<MapIcon> m_currentLocation;
  bool m_inputActive = false;
  bool m_loadingLevelInProgress = false;
  engine::Ref<engine::Fsm> m_fsm;
  ISaveService* m_saves = nullptr;
};

}  // namespace game
