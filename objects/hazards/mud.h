#pragma once

#include "core/doodads/quib_trigger_doodad.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class MudList;
class QuibLevelChangeEvent;

/// A mud pool. The larger forms sink into it and are slowed under the status-effect key "Mud" (the
/// second form's speed by 0.66 and jump by 0.5, the third's by 0.75 and 0.9), once for any number of
/// overlapping pools (the shared `MudList`); the first pool he wades into stops him dead. The first form
/// is never slowed, and mud below him is solid ground: the pool moves to the colliding level-object
/// layer while it lies wholly under his box. A hero who jumps out keeps the slowdown until he lands.
/// The keys go back to zero when the last pool holding him lets go: he leaves it, or it is switched off
/// or destroyed with him inside.
class Mud : public QuibTriggerDoodad {
public:
  static constexpr const char* _doodadId = "Mud";

  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DoUpdate() override;
  /// Any collider: the modifiers are brought up to date and the pool's effect made. The trigger stays on.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void HandleQuibLevelChange(const QuibLevelChangeEvent& e);

  /// The first form stands on mud below him; every other case is a trigger on the level-object layer.
  void UpdateLayer();
  void UpdateModifiers();

  /// Whether the shared list holds any pool.
  static bool insideMud();
  bool shouldBlockQuib() const;
  bool rightOfQuib() const;
  bool leftOfQuib() const;
  bool belowQuib() const;
  bool waitingForQuibToLand() const { return m_waitingForQuibToLand; }
  engine::SceneObject* mudParticleInstance() const { return m_mudParticleInstance.Get(); }

  engine::AssetRef<engine::TemplateAsset> m_mudParticleEffect;   // optional

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;

private:
  static MudList& List();
  /// Leaves the shared list; with no pool left holding him, his "Mud" keys go back to zero.
  void LetGoOfQuib();

  engine::Ref<engine::SceneObject> m_mudParticleInstance;
  bool m_waitingForQuibToLand = false;
  bool m_firstFrameDone = false;
};

}  // namespace game
