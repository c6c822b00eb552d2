#pragma once

#include <functional>
#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

class Anim;
class OvAnim;

/// The hero on the world map: his current form's animation, walking straight from icon to icon. It is
/// enabled exactly while walking.
class QuibAvatar final : public engine::Component {
public:
  /// Squared distance under which the avatar has arrived.
  static constexpr float _mapEpsilon = 0.0001f;

  void Fields(engine::FieldSink& f);
  /// Standing at first: an enabled avatar would walk to its unset target.
  void Awake() override { SetEnabled(false); }
  void Update() override;

  /// Shows the form `formLevel` (1 to the number of templates) standing; any other leaves no animation.
  void Init(int formLevel);
  void FaceRight(bool right);
  /// Walks to `target` (replacing a walk in progress) and calls `arrived` there; nothing without an
  /// animation.
  void MoveTo(engine::Vec3 target, std::function<void()> arrived);
  void DispatchArrivedCallback();

  Anim* quibAnim() const { return m_quibAnim; }
  engine::Vec3 targetPosition() const { return m_targetPosition; }
  bool isWalking() const { return IsEnabled(); }

  std::vector<engine::Ref<OvAnim>> m_quibAnimTemplates;   // index = form level - 1
  engine::Ref<engine::SceneObject> m_animParent;          // its horizontal scale sign is the facing
  float m_speed = 120.0f;                                  // map units per second

private:
  Anim* m_quibAnim = nullptr;
  engine::Ref<engine::SceneObject> m_quibAnimObject;   // the instance, so a destroyed one reads as none
  engine::Vec3 m_targetPosition{};
  std::function<void()> m_quibArrivedCallback;
};

}  // namespace game
