#pragma once

#include <optional>
#include <string>

#include "core/doodads/doodad.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "objects/vents/i_vent.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class BaseSteam;
class IdEvent;
class OvAnim;
class OvAudioSource;
class PauseEvent;
class Quib;

/// A vent: it spawns its column at its spawn point and switches it on after its delay, for good or on a
/// cycle of on and off phases, or when level ids ask. While its column touches the hero it enters the
/// registry of its kind; the first vent of a kind to touch him starts the kind's effect on him and the
/// last one to leave ends it, so overlapping vents of a kind act once. Every timing counts the game
/// clock. Subclasses give the kind's key, direction, effect and where its impact effect sits.
class BaseVent : public Doodad, public IVent {
public:
  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base, the kind, the parameters, the column at the spawn point, off, the start unless an id
  /// switches it on, then the impact effect's place. A cycle with an on time below 1 s is refused.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnEnable() override;
  void OnDisable() override;

  bool isOn() const { return m_isOn; }
  /// Cancels the pending delay or cycle, then switches the column, the effect and the sound.
  void SetIsOn(bool value) { SetIsOn(value, false); }
  void Toggle() { SetIsOn(!m_isOn); }

  /// The kind's key, from GetVentType once known.
  const std::string& ventType();
  /// Whether any vent of this kind touches the hero.
  bool isTriggeringQuib();
  /// Whether this vent's own column touches the hero.
  bool personalSteamIsTriggeringQuib() const;
  /// The column's change callback.
  void HandleSteamTriggered(bool triggering);

  /// "up", "down", "right" or "left": the world direction nearest `axis` by dot product. Ties go to up,
  /// then down, then right; left wins only when strictly nearest.
  static std::string GetDirectionName(engine::Vec2 axis);
  std::string GetTransformUpDirection() const;
  std::string GetTransformRightDirection() const;

  void HandleIdEvent(const IdEvent& e);
  void HandlePauseEvent(const PauseEvent& e);

  BaseSteam* steam() const { return m_steam.Get(); }

  engine::Ref<OvAnim> m_steamEffect;
  engine::AssetRef<engine::TemplateAsset> m_steamColliderTemplate;
  engine::Ref<engine::SceneObject> m_steamSpawnPoint;                // optional
  engine::Ref<engine::SceneObject> m_steamEffectCollisionLocation;   // optional
  engine::Ref<OvAudioSource> audioSource;                            // optional
  float delay = 0.0f;          // seconds before switching on
  bool alwaysOn = true;        // else cycling
  float onDuration = 1.0f;     // seconds
  float offDuration = 1.0f;    // seconds
  std::string activateEventId;
  std::string deactivateEventId;

protected:
  virtual std::string GetVentType() = 0;
  /// Moves the impact effect to where the steam meets a surface; returns that point.
  virtual engine::Vec3 SetSteamVfxCollisionTransform() = 0;
  /// The blowing direction in the gameplay plane.
  virtual engine::Vec2 direction() const = 0;
  /// Unsubscribes; kinds that keep an effect on the hero also zero it.
  virtual void HandleDisable();
  void AddToSteamTrackerDictionary();
  void RemoveFromSteamTrackerDictionary();
  virtual void OnAnyStartedTriggeringQuib() = 0;
  virtual void OnAllStoppedTriggeringQuib() = 0;

  /// The anchor's move: to `point` turned so its up is `normal`.
  void PlaceEffectAnchor(engine::Vec3 point, std::optional<engine::Vec3> normal);
  /// The blocking layers of the live column (terrain and the colliding level objects without one).
  int columnBlockingLayers() const;
  /// The spawn point set in the data, else the one the vent made.
  engine::SceneObject* spawnPoint() const {
    return m_steamSpawnPoint.Get() != nullptr ? m_steamSpawnPoint.Get() : m_madeSpawnPoint.Get();
  }
  /// The hero, or none in a scene torn down or opened alone.
  static Quib* quib();

  std::string m_ventType;

private:
  void SetIsOn(bool value, bool fromToggleLoop);
  void ReadParameters();
  void CleanList();
  /// "Delay then on" or "delay then toggle loop".
  void StartCycle();
  engine::Routine Delay(float seconds);
  engine::Routine DelayThenOn();
  engine::Routine DelayThenToggleLoop();

  bool m_isOn = false;
  bool m_listening = false;
  engine::Ref<BaseSteam> m_steam;
  engine::Ref<engine::SceneObject> m_madeSpawnPoint;
};

}  // namespace game
