#include "enemies/actions/blink_actions.h"

#include "core/base/game_time.h"
#include "enemies/core/npc_action.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "world/scene/blink.h"

namespace game {
namespace {

/// The `Blink` on the object a blink action names; null, with one error naming the graph, state and field,
/// when the field is unset or its object has none.
Blink* BlinkerOf(engine::fsm::Action& action, const engine::fsm::FsmObject& field) {
  engine::SceneObject* object = field.IsNone() ? nullptr : field.Get().object.Get();
  Blink* blink = object != nullptr ? object->GetComponent<Blink>() : nullptr;
  if (blink == nullptr) engine::Log::Error(ActionWhere(action, "blinker") + ": no Blink to start or stop");
  return blink;
}

}  // namespace

void BlinkAction::Fields(engine::FieldSink& f) {
  f.Add("blinker", blinker);
  f.Add("blinkDuration", blinkDuration);
  f.Add("blinkDelay", blinkDelay);
  f.Add("overrideSpeed", overrideSpeed);
  f.Add("speedOverride", speedOverride);
}

void BlinkAction::OnEnter() {
  m_elapsed = 0.0f;
  if (blinkDelay.Get() <= 0.0f) StartBlinking();
}

void BlinkAction::OnUpdate() {
  m_elapsed += GameTime::deltaTime();
  if (m_elapsed >= blinkDelay.Get()) StartBlinking();
}

void BlinkAction::StartBlinking() {
  Finish();
  Blink* blink = BlinkerOf(*this, blinker);
  if (blink == nullptr) return;
  if (overrideSpeed.Get()) blink->blinkSpeed = speedOverride.Get();
  blink->StartBlink(blinkDuration.Get());
}

void StopBlinkAction::Fields(engine::FieldSink& f) {
  f.Add("blinker", blinker);
  OneStepFields(f);
}

void StopBlinkAction::Act() {
  if (Blink* blink = BlinkerOf(*this, blinker)) blink->StopBlink();
}

}  // namespace game
