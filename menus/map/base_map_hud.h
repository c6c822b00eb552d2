#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class FieldSink;
namespace ui {
class Tweener;
}
}  // namespace engine

namespace game {

class LifePresenter;
class MapHudLifeModel;
class OvUITxt;
class Scrim;
class VillagerCounter;

/// What every world-map HUD shows: hearts, coins and the name of the place under the avatar, which two
/// labels pass between them so a new name slides in over the old. The animator's three booleans show the
/// top bar, the bottom buttons and the zoom buttons.
class BaseMapHud : public engine::Component {
public:
  static constexpr const char* _topBarParameter = "topBarVisible";
  static constexpr const char* _bottomButtonsParameter = "bottomButtonsVisible";
  static constexpr const char* _zoomButtonsParameter = "zoomButtonsVisible";

  void Fields(engine::FieldSink& f);

  /// The hearts and the coin count (set here only: the map changes neither).
  void Init(int hearts, int pixels);
  /// Shows `name` without villager marks.
  void Display(std::string_view name);
  /// Passes the name to the other label, unless the current one already shows it.
  void SetLevelName(std::string_view name);

  bool topBarVisible() const { return GetBool(_topBarParameter); }
  void SetTopBarVisible(bool visible) { SetBool(_topBarParameter, visible); }
  bool bottomButtonsVisible() const { return GetBool(_bottomButtonsParameter); }
  void SetBottomButtonsVisible(bool visible) { SetBool(_bottomButtonsParameter, visible); }
  bool zoomButtonsVisible() const { return GetBool(_zoomButtonsParameter); }
  void SetZoomButtonsVisible(bool visible) { SetBool(_zoomButtonsParameter, visible); }

  /// The label showing the current name.
  OvUITxt* currentLabel() const { return (m_currentlyShowingA ? m_levelLabelA : m_levelLabelB).Get(); }

  engine::Ref<OvUITxt> m_levelLabelA;
  engine::Ref<OvUITxt> m_levelLabelB;
  engine::Ref<engine::ui::Tweener> m_levelLabelTweenerA;
  engine::Ref<engine::ui::Tweener> m_levelLabelTweenerB;
  engine::Ref<VillagerCounter> m_villagerCounter;
  engine::Ref<LifePresenter> m_hearts;
  engine::Ref<OvUITxt> m_pixelsLabel;
  engine::Ref<Scrim> m_behindOptionsScrim;
  engine::Ref<engine::Animator> m_hudAnimator;

protected:
  bool m_currentlyShowingA = true;

private:
  bool GetBool(const char* name) const;
  void SetBool(const char* name, bool value);

  std::shared_ptr<MapHudLifeModel> m_heartsModel;   // the hearts presenter reads it while the map lives
};

}  // namespace game
