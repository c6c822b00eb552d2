/*
 * Holds the hero to a push block and chooses between pushing and pulling. Entry records the block
 * in front and marks it as grabbed, the update checks button and block before it looks at the
 * direction, and exit unmarks whatever block is recorded.
 */
#include "hero/actions/grab_block_action.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "hero/i_push_block.h"
#include "input/buttons/button_input.h"

namespace game {

void GrabBlockAction::Fields(engine::FieldSink& f) { f.Add("m_grabAnimClipName", m_grabAnimClipName); }

void GrabBlockAction::OnEnter() {
  const BaseController* c = controller();
  if (c == nullptr || !c->hitBelow()) {
    // Clearing the record matters for OnExit, which would otherwise unmark a block recorded
    // earlier.
    SetGrabbedBlock(nullptr);
    Finish();
    return;
  }
  IPushBlock* block = blockInFront();
  SetGrabbedBlock(block);
  if (block == nullptr) {
    engine::Log::Warning(RealTimeText() + " Could not find a PushBlock for Quib to grab.");
    Finish();
    return;
  }
  PlayClipOrWarn(m_grabAnimClipName, " Quib does not have his grab animation clip name set properly.");
  block->SetQuibIsGrabbingMe(true);
}

void GrabBlockAction::DoUpdate() {
  if (!ButtonInput::GetButton(ButtonCode::Action) || blockInFront() == nullptr) {
    Finish();
    return;
  }
  if (pushing()) SendEvent(_push);
  else if (pulling()) SendEvent(_pull);
}

void GrabBlockAction::OnExit() {
  if (IPushBlock* block = grabbedBlock()) block->SetQuibIsGrabbingMe(false);
}

}  // namespace game
