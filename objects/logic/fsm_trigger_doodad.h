#pragma once

#include "core/doodads/quib_trigger_doodad.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/fsm.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Keeps a state machine of the level switched off until the hero walks into its trigger: at creation it
/// deactivates the machine's object, and the hero's entry activates it, which starts the graph. The
/// machine belongs on a child: one on the trigger's own object switches the trigger off with it.
class FsmTriggerDoodad final : public QuibTriggerDoodad {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  engine::Ref<engine::Fsm> m_stateMachine;  // editor-set, else the first on the object or its children

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
