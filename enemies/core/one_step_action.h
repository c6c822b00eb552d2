#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/action.h"

namespace game {

/// Base of the one-step actions: each does its one thing (`Act`) on entering its state
/// (`executeOnEnter`, on by default) and/or when the state is left (`executeOnExit`, off by default), and
/// finishes on entry, so a graph can also undo or announce something on the way out.
template <class Base>
class OneStepAction : public Base {
public:
  void OnEnter() override {
    this->Finish();
    if (executeOnEnter) Act();
  }
  void OnExit() override {
    if (executeOnExit) Act();
  }

  bool executeOnEnter = true;
  bool executeOnExit = false;

protected:
  /// After the action's own fields.
  void OneStepFields(engine::FieldSink& f) {
    f.Add("executeOnEnter", executeOnEnter);
    f.Add("executeOnExit", executeOnExit);
  }
  virtual void Act() = 0;
};

/// A one-step enemy action (gated and sensing like every `NpcAction`).
using NpcOneStepAction = OneStepAction<NpcAction>;
/// A one-step plain state action.
using PlainOneStepAction = OneStepAction<engine::fsm::Action>;

}  // namespace game
