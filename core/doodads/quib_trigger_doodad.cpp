/*
 * Turns raw trigger contacts into a call of OnQuibTriggerEnter for colliders whose object has an
 * IQuib component, and uses the object's own collider as the record of whether a one-shot trigger
 * has fired.
 */
#include "core/doodads/quib_trigger_doodad.h"

#include "core/base/layers/quib_layers.h"
#include "core/contracts/i_quib.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"

namespace game {

void QuibTriggerDoodad::Fields(engine::FieldSink& f) { f.Add("m_repeatable", m_repeatable); }

void QuibTriggerDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  Object().SetLayer(QuibLayers::_doodadsTrigger);
  // A one-shot trigger switched itself off in its last activation.
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void QuibTriggerDoodad::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().GetComponent<IQuib>() == nullptr) return;
  // The handler runs before m_repeatable is read, so a handler that changes the flag decides
  // whether this contact is the last.
  OnQuibTriggerEnter(other);
  if (!m_repeatable) {
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  }
}

}  // namespace game
