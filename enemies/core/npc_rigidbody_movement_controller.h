#pragma once

#include "core/characters/movement_controller.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Npc;

/// The movement controller of enemies whose kinematic controller is set by hand in the template. Its
/// object must be on the enemy character-controller layer; Init moves it there with a warning. A hit is
/// "getHit" only for a machine with such a state; others flash the enemy's bones red instead.
class NPCRigidbodyMovementController : public MovementController {
public:
  void Fields(engine::FieldSink& f);

  ICharacter* character() const override;
  BaseController* controller() const override { return m_rigidbodyController.Get(); }
  void Init() override;
  void HitTaken(engine::Vec2 direction) override;

  /// Flashes every bone of the enemy's bone rig from (`colour`, weight 0.8) to opaque black at weight
  /// 0.5, `iterations` times over `duration` seconds, each bone returning to its colour at the end.
  void FlashBonesWithColor(engine::Color colour, float duration, int iterations);
  /// The wall crawler's axes, drawn as two lines from the controller under --debug-lines.
  void DrawGizmos(engine::Vec2 right, engine::Vec2 up);
  void Update() override;

  Npc* npc() const;

  engine::Ref<BaseController> m_rigidbodyController;
  bool showGizmos = false;
  engine::Vec2 rightGizmos{};
  engine::Vec2 upGizmos{};

private:
  mutable engine::Ref<Npc> m_character;
  mutable bool m_characterSearched = false;
};

}  // namespace game
