/*
 * Feeds the positions of registered lights to the material of a quad that covers the view. Awake
 * claims the per-engine entry, empties the slots and builds the camera and quad. Lights then take
 * and give back slots through Register and Unregister, and LateUpdate copies every slot into the
 * shader, index for index. The slots hold weak links, so a light that was destroyed simply reads
 * as an empty slot.
 */
#include "objects/tiles/darkness_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/math/vec4.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/shader.h"
#include "objects/tiles/dark_remover.h"

namespace game {
namespace {

/// The live manager and its object, kept per engine.
struct DarknessSlot {
  engine::Ref<DarknessManager> manager;
  engine::Ref<engine::SceneObject> object;
};

DarknessSlot* Slot() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<DarknessSlot>() : nullptr;
}

// Entry i belongs to slot i. Raising MAX_LIGHTS without adding names here would leave null names
// for LateUpdate to pass on.
const char* const HOLE_NAMES[DarknessManager::MAX_LIGHTS] = {
    "_HolePosition0", "_HolePosition1", "_HolePosition2", "_HolePosition3", "_HolePosition4",
    "_HolePosition5", "_HolePosition6", "_HolePosition7", "_HolePosition8", "_HolePosition9"};

}  // namespace

void DarknessManager::Fields(engine::FieldSink&) {}

DarknessManager* DarknessManager::instance() {
  DarknessSlot* slot = Slot();
  return slot != nullptr ? slot->manager.Get() : nullptr;
}

void DarknessManager::Awake() {
  DarknessSlot& slot = *Slot();
  // The check against its own object matters when the manager is set up again on the same object,
  // which must not destroy itself.
  if (engine::SceneObject* earlier = slot.object.Get(); earlier != nullptr && earlier != &Object()) engine::Destroy(*earlier);
  slot.manager = engine::Ref<DarknessManager>(this);
  slot.object = engine::Ref<engine::SceneObject>(&Object());
  // Lights that were registered with an earlier manager find themselves missing here and register
  // again in their own Update.
  m_darkRemovers.fill({});
  SetUpCameraQuad();
}

void DarknessManager::OnDestroy() {
  DarknessSlot* slot = Slot();
  // A replaced manager may be destroyed after its successor has claimed the entry, so it clears
  // the entry only if it is still its own.
  if (slot != nullptr && slot->manager.Peek() == this) slot->manager.Reset();
}

void DarknessManager::SetUpCameraQuad() {
  engine::Camera& camera = Object().AddComponent<engine::Camera>();
  // Clearing depth alone keeps the picture the game camera has already drawn, so the darkness lies
  // over it.
  camera.SetClearFlags(engine::CameraClearFlags::DepthOnly);
  camera.SetDepth(CAMERA_DEPTH);
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(CAMERA_SIZE);
  // The mask has only bit 12 set (4096), so this camera draws nothing but that layer.
  camera.SetCullingMask(1u << DARKNESS_LAYER);
  // The project has no layer of that name; the quad and the camera use the trigger layer instead, which
  // nothing else near the manager's far-away object is on.
  engine::Log::Error("DarknessManager: there is no layer named \"Darkness\"; the darkness draws on layer 12", &Object());

  engine::SceneObject& quad = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Darkness");
  quad.GetTransform().SetParent(&GetTransform(), false);
  quad.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  quad.SetLayer(DARKNESS_LAYER);
  if (engine::MeshRenderer* renderer = quad.GetComponent<engine::MeshRenderer>()) {
    // Kept because SetAlpha and LateUpdate write to this very material. Without a renderer it
    // stays null: alpha reads 0 and both writers do nothing.
    m_darkMaterial = renderer->material();
    if (m_darkMaterial != nullptr) m_darkMaterial->SetShader(engine::Shader::Find(SHADER));
    renderer->SetSharedMaterial(m_darkMaterial);
  }
}

float DarknessManager::alpha() const { return m_darkMaterial != nullptr ? m_darkMaterial->GetFloat("_Alpha") : 0.0f; }

void DarknessManager::SetAlpha(float value) {
  if (m_darkMaterial != nullptr) m_darkMaterial->SetFloat("_Alpha", std::clamp(value, 0.0f, 1.0f));
}

bool DarknessManager::Register(DarkRemover& remover) {
  for (engine::Ref<DarkRemover>& slot : m_darkRemovers) {
    // Covers slots never used and slots whose light is gone. Duplicates are not checked, so
    // callers ask IsRegistered first; a light entered twice would hold two slots and Unregister
    // would free just one.
    if (slot.Get() == nullptr) {
      slot = engine::Ref<DarkRemover>(&remover);
      return true;
    }
  }
  return false;
}

void DarknessManager::Unregister(DarkRemover& remover) {
  for (engine::Ref<DarkRemover>& slot : m_darkRemovers) {
    if (slot.Get() == &remover) {
      slot.Reset();
      return;
    }
  }
}

bool DarknessManager::IsRegistered(const DarkRemover& remover) const {
  return std::any_of(m_darkRemovers.begin(), m_darkRemovers.end(),
                     [&remover](const engine::Ref<DarkRemover>& r) { return r.Get() == &remover; });
}

void DarknessManager::LateUpdate() {
  engine::Material* material = m_darkMaterial.get();
  if (material == nullptr) return;
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  if (main.Get() != nullptr) material->SetFloat("_Aspect", main->aspect());
  for (int i = 0; i < MAX_LIGHTS; ++i) {
    const DarkRemover* remover = m_darkRemovers[std::size_t(i)].Get();
    // Outside the 0 to 1 viewport, so an unused slot shows no hole. It is written every frame, or
    // a released light's hole would stay at its last place.
    engine::Vec4 hole{-1.0f, -1.0f, 0.0f, 0.0f};
    if (remover != nullptr && main.Get() != nullptr) {
      const engine::Vec3 v = main->WorldToViewportPoint(remover->GetTransform().Position());
      hole = {v.x, v.y, v.z, 0.0f};
    }
    material->SetVector(HOLE_NAMES[i], hole);
  }
}

}  // namespace game
