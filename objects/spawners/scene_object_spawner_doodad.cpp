/*
 * Places a copy of a template at the spawner's own position and rotation. Awake settles once
 * whether the template is a pooled level object, and Spawn follows that choice: pooled objects are
 * initialised with the spawner's parameters, others are only instantiated.
 */
#include "objects/spawners/scene_object_spawner_doodad.h"

#include "core/base/pool/template_pool.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

void SceneObjectSpawnerDoodad::Fields(engine::FieldSink& f) { f.Add("m_template", m_template); }

void SceneObjectSpawnerDoodad::Awake() {
  const engine::TemplateAsset* asset = m_template.Get();
  engine::SceneObject* root = asset != nullptr ? asset->Root() : nullptr;
  Doodad* doodad = root != nullptr ? root->GetComponent<Doodad>() : nullptr;
  m_doodadTemplate = engine::Ref<Doodad>(doodad);
  // False for a template without a root or level object too, which sends Spawn to the plain copy.
  m_doodadSupportsPooling = doodad != nullptr && doodad->supportsPooling();
}

void SceneObjectSpawnerDoodad::Spawn() {
  const engine::Vec3 position = GetTransform().Position();
  const engine::Quat rotation = GetTransform().Rotation();
  if (m_doodadSupportsPooling) {
    Doodad* templ = m_doodadTemplate.Get();
    if (templ == nullptr) return;
    // Built at the first pooled spawn, then reused.
    if (!m_parametersBuilt) {
      // One component per class, as this spawner's own initialisation filed them.
      for (const auto& entry : doodadParameters()) m_doodadParameters.emplace_back(entry.second);
      m_parametersBuilt = true;
    }
    auto* instance = dynamic_cast<Doodad*>(TemplatePool::Get(templ, position, rotation));
    if (instance == nullptr) return;
    // A pooled instance may still have the scale of its last use.
    instance->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    std::vector<DoodadParameters*> parameters;
    // References to destroyed components are left out.
    for (const engine::Ref<DoodadParameters>& p : m_doodadParameters)
      if (DoodadParameters* live = p.Get()) parameters.push_back(live);
    instance->OnInit(&parameters);
    return;
  }
  if (engine::SceneObject* copy = engine::Instantiate(m_template.Get(), position, rotation))
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game
