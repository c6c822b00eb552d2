/*
 * Swaps a building from its wrecked look to its repaired one. OnInit keeps the placement's
 * parameter, shows the look its state calls for and subscribes to JustRepaired; that event starts
 * the Repair routine, which plays an effect, records the repair in the save and switches the look
 * after a wait. Each look is a copy made when first needed and then reused.
 */
#include "objects/villagers/repairable_building.h"

#include "core/base/i_repairable_building_tracker.h"
#include "core/base/i_save_service.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/service_locator.h"
#include "objects/villagers/repairable_building_parameter.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void RepairableBuilding::Fields(engine::FieldSink& f) { f.Add("m_switchTime", m_switchTime); }

std::optional<DoodadParameterTypes> RepairableBuilding::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(),
                                        std::type_index(typeid(RepairableBuildingParameter)));
}

void RepairableBuilding::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Has to come before m_parameters is replaced, because Unbind removes the handler from the
  // parameter that reference still names. A repeated init therefore leaves no handler on the old
  // one.
  Unbind();
  RepairableBuildingParameter* parameter = GetParameter<RepairableBuildingParameter>();
  m_parameters = parameter != nullptr ? engine::Ref<RepairableBuildingParameter>(*parameter)
                                      : engine::Ref<RepairableBuildingParameter>();
  if (parameter == nullptr) return;
  DisplayBuilding();
  Bind();
}

void RepairableBuilding::OnDestroy() { Unbind(); }

void RepairableBuilding::Bind() {
  // Needs a parameter that is not null; OnInit returns before this call when there is none.
  m_parameters.Get()->JustRepaired.Add(*this, &RepairableBuilding::HandleRepair);
  m_bound = true;
}

void RepairableBuilding::Unbind() {
  // The parameter may be gone before this object, so the reference is tested as well as the flag.
  // A second call does nothing.
  if (RepairableBuildingParameter* parameter = m_parameters.Get(); m_bound && parameter != nullptr)
    parameter->JustRepaired.Remove(*this, &RepairableBuilding::HandleRepair);
  m_bound = false;
}

void RepairableBuilding::DisplayBuilding() {
  const RepairableBuildingParameter* parameter = m_parameters.Get();
  if (parameter != nullptr && parameter->repaired()) {
    DisplayRepaired();
  } else {
    DisplayWrecked();
  }
}

engine::SceneObject* RepairableBuilding::ShowLook(engine::Ref<engine::SceneObject>& look, engine::SceneObject* source,
                                                  engine::SceneObject* parent) {
  // `look` is the caller's own field: the first call stores the copy in it and later calls only
  // switch that copy on again.
  if (engine::SceneObject* existing = look.Get()) {
    existing->SetActive(true);
    return existing;
  }
  if (source == nullptr) return nullptr;
  engine::Transform& at = (parent != nullptr ? *parent : Object()).GetTransform();
  engine::SceneObject* copy = engine::Instantiate(source, at.Position(), at.Rotation());
  if (copy == nullptr) return nullptr;
  copy->GetTransform().SetParent(&at, true);
  // Set after parenting, so the scale is relative to the parent and the copy takes on the parent's
  // scale.
  copy->GetTransform().SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  look = engine::Ref<engine::SceneObject>(*copy);
  return copy;
}

void RepairableBuilding::DisplayWrecked() {
  const RepairableBuildingParameter* parameter = m_parameters.Get();
  if (parameter == nullptr) return;
  ShowLook(m_wreckedBuildingObject, parameter->wreckedBuildingTemplate(), parameter->wreckedBuildingParent());
}

void RepairableBuilding::DisplayRepaired() {
  const RepairableBuildingParameter* parameter = m_parameters.Get();
  if (parameter == nullptr) return;
  // A building that starts out repaired has no wrecked copy, and this step is then skipped.
  if (engine::SceneObject* wrecked = m_wreckedBuildingObject.Get()) wrecked->SetActive(false);
  ShowLook(m_repairedBuildingObject, parameter->repairedBuildingTemplate(), parameter->repairedBuildingParent());
}

void RepairableBuilding::HandleRepair() { StartRoutine(Repair(), "Repair"); }

engine::Routine RepairableBuilding::Repair() {
  const RepairableBuildingParameter* parameter = m_parameters.Get();
  // The effect is made at the first repair and kept, so a later one plays the same copy again.
  if (m_rebuildEffect.Get() == nullptr && parameter != nullptr) {
    engine::SceneObject* parent = parameter->repairingEffectParent();
    if (auto* effect = dynamic_cast<OvAnim*>(
            InstantiateAnim(parameter->repairingEffectTemplate(), &(parent != nullptr ? *parent : Object()).GetTransform()))) {
      m_rebuildEffect = engine::Ref<OvAnim>(*effect);
    }
  }
  if (OvAnim* effect = m_rebuildEffect.Get()) effect->Play();
  // The slot keeps which buildings were repaired; the story reads it back.
  ServiceLocator* locator = ServiceLocator::Get();
  // A missing locator, service or record ends in the warning below; the building still changes its
  // look, but the repair is not recorded.
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  if (IRepairableBuildingTracker* tracker = save != nullptr ? save->GetSavedData<IRepairableBuildingTracker>() : nullptr) {
    tracker->Repair(id());
  } else {
    engine::Log::Warning("RepairableBuilding " + id() + ": no repaired-building record in the save; the repair is not kept.",
                         &Object());
  }
  // The repair is recorded before this wait, so the record does not depend on the object lasting
  // through m_switchTime. DisplayRepaired fetches the parameter again, as the pointer taken above
  // may be out of date by then.
  co_await engine::Seconds(m_switchTime);
  DisplayRepaired();
}

}  // namespace game
