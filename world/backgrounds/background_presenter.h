#pragma once

#include <string>

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "framework/mvp/model.h"
#include "world/backgrounds/background_view.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class PixelRoom;
class RoomChangeEvent;

/// The backdrop made from its view's templates on demand: the zone's own (zone + "Background"), else the
/// view's default. It starts only through Init; the gameplay scene uses `GameplayBackgrounds` instead.
class BackgroundPresenter final : public MBGenericViewComponentPresenter<NoModel, BackgroundView> {
public:
  void Fields(engine::FieldSink& f);

  /// Binds (listening for room changes), then handles the universe's active room, when there is one.
  void Init();

  void HandleRoomChange(PixelRoom* room);
  /// Destroys the backdrop shown and makes the zone's, or the default with a warning.
  void ChangeBackground(const std::string& zoneName);
  void RecenterBackground(const PixelRoom& room);
  /// Makes `background` under this object at its origin, unscaled and unturned, as the backdrop shown.
  void CreateBackground(const engine::TemplateAsset& background);
  void RemoveBackground();

  engine::SceneObject* activeBackgroundObject() const { return m_activeBackgroundObject.Get(); }
  const std::string& previousZoneName() const { return m_previousZoneName; }

  float m_zPosition = 500.0f;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void OnRoomChange(const RoomChangeEvent& event);

  engine::Ref<engine::SceneObject> m_activeBackgroundObject;
  std::string m_previousZoneName;
  bool m_listening = false;
};

}  // namespace game
