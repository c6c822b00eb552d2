/*
 * Puts a template's level object into a room and configures it with the parameters found beside
 * the placement. Objects that do not pool are created in Awake and receive OnInit in Start. Pooled
 * ones go through both steps in Init and return to the pool in Exit. The choice between the two
 * paths comes from the template's own Doodad, so it is known before an instance exists.
 */
#include "objects/placement/doodad_placement.h"

#include <algorithm>

#include "core/base/pool/template_pool.h"
#include "core/doodads/doodad.h"
#include "core/doodads/doodad_parameters.h"
#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/primitives.h"
#include "world/scene/auto_rotate.h"

namespace game {

namespace {
// One full turn takes four seconds (360 / 90).
constexpr float MARKER_SPEED = 90.0f;   // degrees per second
}

void DoodadPlacement::Fields(engine::FieldSink& f) {
  f.Add("m_templateToInstantiate", m_templateToInstantiate);
  f.Add("m_templateGuid", m_templateGuid);
  f.Add("m_templatePath", m_templatePath);
}

// Reads the component on the template's root object without creating a copy; a Doodad further down
// the template is not looked for.
Doodad* DoodadPlacement::templateDoodad() const {
  const engine::TemplateAsset* asset = m_templateToInstantiate.Get();
  engine::SceneObject* root = asset != nullptr ? asset->Root() : nullptr;
  return root != nullptr ? root->GetComponent<Doodad>() : nullptr;
}

bool DoodadPlacement::pooled() const {
  Doodad* doodad = templateDoodad();
  return doodad != nullptr && doodad->supportsPooling();
}

void DoodadPlacement::CollectParameters() {
  // Cleared first because collection can run twice: Init may do it for a placement that has not
  // woken, and Awake does it again later.
  m_allDoodadParameters.clear();
  Object().GetComponents(m_allDoodadParameters);
  m_parametersCollected = true;
}

void DoodadPlacement::Awake() {
  CollectParameters();

  // Previews left from editing: whole level objects under the placement, removed last found first.
  std::vector<engine::SceneObject*> previews;
  // This has to happen before CreateInstance, or the new instance would be taken for a preview and
  // destroyed. An object with several Doodads turns up several times, hence the search for
  // duplicates.
  for (Doodad* doodad : Object().GetComponentsInChildren<Doodad>(false)) {
    engine::SceneObject* o = &doodad->Object();
    if (o != &Object() && std::find(previews.begin(), previews.end(), o) == previews.end()) previews.push_back(o);
  }
  // Parents are found before their children, and destroying a parent takes its children with it.
  // Going backwards removes nested previews first, so no pointer in the list is used after its
  // object is gone.
  for (auto it = previews.rbegin(); it != previews.rend(); ++it) engine::DestroyNow(*it);

  Doodad* doodad = templateDoodad();
  if (doodad == nullptr) {
    // Only a template that has a root but no Doodad is logged as an error; an absent template goes
    // straight to the marker.
    if (m_templateToInstantiate && m_templateToInstantiate->Root() != nullptr)
      engine::Log::Error("DoodadPlacement " + Object().Name() + ": the template " + m_templateToInstantiate->SourceName() +
                             " has no level object to place",
                         &Object());
    ShowMissingTemplateMarker();
  } else if (!doodad->supportsPooling()) {
    CreateInstance();
  }

  const engine::Vec3 p = GetTransform().Position();
  // Follows CreateInstance, so an instance made above, as a child of this object, moves along: a
  // placement at z = 3 brings it to the plane too.
  if (p.z != 0.0f) GetTransform().SetPosition({p.x, p.y, 0.0f});
}

void DoodadPlacement::ShowMissingTemplateMarker() {
  if (!engine::Application::isDevelopmentBuild()) return;
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] DoodadPlacement " + Object().Name() +
                           " has no doodad template to place!",
                       &Object());
  engine::SceneObject& cube = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Missing template");
  cube.GetTransform().SetParent(&GetTransform(), false);
  cube.GetTransform().SetLocalPose({0.0f, 0.0f, 0.0f}, engine::Quat{});
  cube.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  AutoRotate& spin = cube.AddComponent<AutoRotate>();
  spin.speed = MARKER_SPEED;
  spin.axis = {0.0f, 0.0f, 1.0f};
  // Real time is meant to keep the marker turning independently of the game's time scale.
  spin.useRealTime = true;
}

void DoodadPlacement::Start() {
  // Pooled instances are left out because Init configures them itself; otherwise they could
  // receive OnInit twice.
  if (doodadInstance() != nullptr && !pooled()) InitializeInstance();
}

void DoodadPlacement::CreateInstance() {
  Doodad* templ = templateDoodad();
  if (templ == nullptr) return;
  const engine::Vec3 position = GetTransform().Position();
  const engine::Quat rotation = GetTransform().Rotation();
  engine::SceneObject* instance = nullptr;
  if (templ->supportsPooling()) {
    TemplatePoolable* taken = TemplatePool::Get(templ, position, rotation);
    instance = taken != nullptr ? &taken->Object() : nullptr;
    if (instance != nullptr) instance->GetTransform().SetParent(&GetTransform(), true);
  } else {
    instance = engine::Instantiate(m_templateToInstantiate, position, rotation, &Object());
  }
  if (instance == nullptr) return;
  // The instance bears the template root's name, whatever name the copy or the pooled object had
  // before.
  instance->SetName(m_templateToInstantiate->Root()->Name());
  // A local scale of 1 leaves the instance's size to the scale of the placement and its parents.
  instance->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  m_doodadInstance = engine::Ref<Doodad>(instance->GetComponent<Doodad>());
  m_doodadComponentsOnInstance.clear();
  // The root object may carry more than one Doodad; all of them are kept so that
  // InitializeInstance can reach each one, while m_doodadInstance names just one.
  for (Doodad* d : instance->GetComponents<Doodad>()) m_doodadComponentsOnInstance.emplace_back(d);
}

// Each Doodad gets a pointer to the placement's own vector, not a copy, so the list must stay in
// place while they use it.
void DoodadPlacement::InitializeInstance() {
  if (doodadInstance() == nullptr) return;
  for (const engine::Ref<Doodad>& d : m_doodadComponentsOnInstance)
    if (Doodad* doodad = d.Get()) doodad->OnInit(&m_allDoodadParameters);
}

void DoodadPlacement::Init() {
  if (!pooled()) return;
  if (!m_parametersCollected) CollectParameters();   // a placement that never became active
  CreateInstance();
  InitializeInstance();
}

void DoodadPlacement::Exit() {
  Doodad* instance = doodadInstance();
  // Here the instance is asked about pooling, not the template, so an object created in Awake
  // stays where it is when the room is left.
  if (instance == nullptr || !instance->supportsPooling()) return;
  TemplatePool::Return(instance);
}

}  // namespace game
