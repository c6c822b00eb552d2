#pragma once

#include <string_view>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// Put on an object to see what it touches: each of the six contact calls logs the fixed frame, the
/// call and both objects' layers, and a lasting collision marks its contact points with red crosses.
class DisplayContacts final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  /// A red cross at a world point for `seconds` (shown only with --debug-lines).
  static void DrawPoint(engine::Vec3 position, float seconds);

private:
  void LogContact(std::string_view call, const engine::SceneObject& other);
  void LogCollision(std::string_view call, const engine::Collision& collision);
};

}  // namespace game
