/*
 * Common ground of all level objects: it files placement parameters, forwards the frame call to
 * DoUpdate, derives the object's id and reaches the run's services. OnInit has to run before
 * GetParameter can find anything. The service getters go through the locator and pass a null on
 * instead of failing, so callers test the result.
 */
#include "core/doodads/doodad.h"

#include "core/base/i_history_service.h"
#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/doodads/doodad_id.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/services/service_locator.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void Doodad::Update() { DoUpdate(); }

void Doodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  // The map is cleared before it is refilled, so a repeated activation keeps nothing of the
  // previous one. It holds plain pointers and does not own the components.
  DoodadParameters::LoadParameterDictionary(parameters, m_doodadParameters);
}

engine::Vec2 Doodad::position() {
  const engine::Vec3 p = GetTransform().Position();
  return {p.x, p.y};
}

std::string Doodad::id() const {
  const engine::Vec3 p = GetTransform().Position();
  // An object named "Chest" at (1.5, -2) gets "Chest(1.50, -2.00)".
  return MakeDoodadId(Name(), p.x, p.y);
}

IInventoryService* Doodad::inventory() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
}

IHistoryService* Doodad::history() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<IHistoryService>().Get() : nullptr;
}

DoodadHistoryData* Doodad::doodadHistory() {
  ServiceLocator* locator = ServiceLocator::Get();
  ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  return save != nullptr ? &save->doodadHistory() : nullptr;
}

namespace {

/// A direct copy of `source`'s object at `parent`'s world pose, under `parent` at local scale 1; the
/// copy's component of type T, or null.
template <class T>
T* InstantiateUnder(T* source, engine::Transform* parent) {
  if (source == nullptr || parent == nullptr) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(&source->Object(), parent->Position(), parent->Rotation());
  T* instance = copy != nullptr ? copy->GetComponent<T>() : nullptr;
  if (instance == nullptr) return nullptr;
  copy->GetTransform().SetParent(parent, true);
  // Set after parenting so that it is the final local scale; under a parent scaled by 2 the copy
  // ends at world scale 2.
  copy->GetTransform().SetLocalScale({1, 1, 1});
  return instance;
}

}  // namespace

Anim* Doodad::InstantiateAnim(OvAnim* animTemplate, engine::Transform* parent) {
  // Returning the copy as an Anim needs the full definition of OvAnim, hence the include of
  // ov_anim.h.
  return InstantiateUnder(animTemplate, parent);
}

engine::bone::BoneRig* Doodad::InstantiateAnim(engine::bone::BoneRig* animTemplate, engine::Transform* parent) {
  return InstantiateUnder(animTemplate, parent);
}

}  // namespace game
