/*
 * Compares the name of each listed camera with the configured one and passes matches to the button
 * on the same object.
 */
#include "presentation/ui/ov_wii_btn_assign_camera.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "presentation/ui/ov_base_wii_btn.h"

namespace game {

void OvWiiBtnAssignCamera::Fields(engine::FieldSink& f) { f.Add("m_cameraNameToAssign", m_cameraNameToAssign); }

void OvWiiBtnAssignCamera::Update() {
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (camera->Object().Name() != m_cameraNameToAssign) continue;
    // A match with no button present is dropped, yet the component still disables itself.
    if (OvBaseWiiBtn* button = GetComponent<OvBaseWiiBtn>()) button->SetCamera(camera);
    SetEnabled(false);   // the pass goes on, so the last match is the one kept
  }
}

void UICameraToggler::Fields(engine::FieldSink& f) { f.Add("m_gamepadCamera", m_gamepadCamera); }

}  // namespace game
