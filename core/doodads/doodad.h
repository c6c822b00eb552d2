#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "core/base/pool/template_poolable.h"
#include "core/doodads/doodad_parameters.h"
#include "engine/core/math/vec2.h"

namespace engine {
class SceneObject;
class Transform;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

class Anim;
class DoodadHistoryData;
class IHistoryService;
class IInventoryService;
class OvAnim;

/// What every level object offers its placement and the level tooling.
class IDoodad {
public:
  virtual ~IDoodad() = default;
  /// (Re)initialises the object for one activation with the placement's parameter components (null or
  /// empty for spawned objects).
  virtual void OnInit(const std::vector<DoodadParameters*>* parameters) = 0;
  virtual std::optional<DoodadParameterTypes> doodadParameterTypes() = 0;
  virtual void DrawGizmos() = 0;
  virtual bool supportsPooling() = 0;
  virtual engine::Vec2 position() = 0;
  virtual engine::SceneObject& sceneObject() = 0;
};

/// Base of every placed or spawned thing of a level with behaviour: hazards, platforms, chests, triggers,
/// enemies, the hero, projectiles. A placement hands it its parameter components in OnInit, which files
/// them by exact class; the object then runs DoUpdate each frame (not paused by the game clock: kinds
/// that must freeze check the pause state). Every kind sets its whole run-time state in OnInit, because
/// pooled objects are initialised again at each activation. Overrides of OnInit call the base first.
class Doodad : public TemplatePoolable, public IDoodad {
public:
  void Update() override;

  bool supportsPooling() override { return false; }
  void DrawGizmos() override {}
  std::optional<DoodadParameterTypes> doodadParameterTypes() override { return DoodadParameterTypes{}; }
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  engine::Vec2 position() override;
  engine::SceneObject& sceneObject() override { return Object(); }
  /// Called once per frame by the frame call of the component. Base: nothing.
  virtual void DoUpdate() {}

  /// The parameter component of exactly class T, or null (also before the first OnInit). A component of
  /// a class derived from T is not found under T.
  template <class T>
  T* GetParameter() const {
    auto it = m_doodadParameters.find(std::type_index(typeid(T)));
    return it != m_doodadParameters.end() ? static_cast<T*>(it->second) : nullptr;
  }
  const DoodadParameterMap& doodadParameters() const { return m_doodadParameters; }

  /// Name + "(x.xx, y.yy)" from the current world position; computed on each read, so it follows the
  /// object when it moves. Checkpoints, chests and once-only objects key their records on it.
  std::string id() const;

  /// The services of the run, asked of the service locator on every read; null without a locator.
  static IInventoryService* inventory();
  static IHistoryService* history();
  static DoodadHistoryData* doodadHistory();

  /// Instantiates `animTemplate` directly (not from the pool) at `parent`'s world pose, as its child at
  /// local scale 1. Null when either is null.
  static Anim* InstantiateAnim(OvAnim* animTemplate, engine::Transform* parent);
  /// The same for a bare bone rig (a character's art without the animation facade).
  static engine::bone::BoneRig* InstantiateAnim(engine::bone::BoneRig* animTemplate, engine::Transform* parent);

private:
  DoodadParameterMap m_doodadParameters;
};

}  // namespace game
