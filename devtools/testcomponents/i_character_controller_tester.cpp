/*
 * Sets the controller's velocity anew each frame from the arrow keys, then compares its ground
 * contact with the last one stored to catch the moment of landing.
 */
#include "devtools/testcomponents/i_character_controller_tester.h"

#include "core/controllers/base_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"

namespace game {

namespace {
constexpr float TEST_SPEED = 20.0f;
}

void ICharacterControllerTester::Fields(engine::FieldSink& f) { f.Add("m_controller", m_controller); }

void ICharacterControllerTester::Update() {
  BaseController* controller = m_controller.Get();
  if (controller == nullptr) return;
  // Down is tested first and so wins when both keys are held.
  if (engine::Input::GetKey(engine::KeyCode::Down)) {
    controller->SetVelocity({0.0f, -TEST_SPEED});
  } else if (engine::Input::GetKey(engine::KeyCode::Up)) {
    controller->SetVelocity({0.0f, TEST_SPEED});
  } else {
    controller->SetVelocity({0.0f, 0.0f});
  }
  const bool grounded = controller->hitBelow();
  // Only a change gets past here, so the sound plays once per landing. m_grounded begins false, so
  // a controller that starts on the ground plays it too.
  if (grounded == m_grounded) return;
  m_grounded = grounded;
  if (grounded) {
    if (engine::AudioSource* sound = GetComponent<engine::AudioSource>()) sound->Play();
  }
}

}  // namespace game
