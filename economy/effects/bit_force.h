#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

class QuibDeathEvent;
class Quib;

/// The bit force on the hero's own object: for 15 game seconds (warning for the last 3) he cannot be hurt
/// and lava is ground under his feet; his death ends it at once.
class BitForce final : public engine::Component {
public:
  static constexpr float WARNING = 3.0f;

  /// Uses the bit force on `parent`'s object, added when missing; nothing without a parent.
  static void AttachBitForce(engine::Transform* parent);

  void Fields(engine::FieldSink&) {}
  void Init();
  void OnDestroy() override;

  bool activated() const { return m_activated; }

private:
  engine::Routine Run(float end);
  void Remove();
  void HandleQuibDeath(const QuibDeathEvent& e);
  void Listen(bool on);
  Quib* Hero() const;

  bool m_activated = false;
  bool m_layerMaskSaved = false;
  int m_savedLayerMask = 0;
  bool m_listening = false;
};

}  // namespace game
