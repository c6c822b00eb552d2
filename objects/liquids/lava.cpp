/*
 * Switches a lava pool between liquid and hard and fits its collider, art and surface strip to its
 * size. Every change of state goes through SetIsSolid, which keeps sound, animator, surface, layer
 * and collider in step. Solidify hardens the pool and starts SolidTimer, which turns it liquid
 * again when its count ends. OnInit settles the size and makes the surface before its own
 * SetIsSolid call, because that call also writes to the surface.
 */
#include "objects/liquids/lava.h"

#include <string>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/layers/quib_layers.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "hero/quib.h"
#include "objects/liquids/lava_art.h"
#include "presentation/audio/ov_audio_source.h"
#include "world/water/liquid.h"

namespace game {

namespace {

bool GameIsPaused() {
  // No gameplay manager (a scene opened alone) counts as running.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  return m != nullptr && m->pauseData().paused();
}

}  // namespace

void Lava::Fields(engine::FieldSink& f) {
  f.Add("art", art);
  f.Add("width", width);
  f.Add("height", height);
  f.Add("animator", animator);
  f.Add("m_liquidSurfaceTemplate", m_liquidSurfaceTemplate);
  f.Add("m_debugLavaStoneTrigger", m_debugLavaStoneTrigger);
  f.Add("audioSource", audioSource);
  f.Add("solidDuration", solidDuration);
}

std::optional<DoodadParameterTypes> Lava::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(SizeParameter)));
}

engine::BoxCollider* Lava::boxCollider() const { return GetComponent<engine::BoxCollider>(); }

void Lava::Awake() {
  Doodad::Awake();
  // Only the mesh filling matters here, so the returned renderers are dropped; InitBasedOnSize
  // asks for them again later.
  if (engine::SceneObject* body = art.Get()) PrepareLavaArt(*body);
}

void Lava::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  if (const SizeParameter* size = GetParameter<SizeParameter>()) {
    width = size->width();
    height = size->height();
  }
  InitBasedOnSize();

  // A pooled or re-initialised pool would otherwise wear one more surface each time.
  if (Liquid* old = m_liquidSurfaceInstance.Get()) engine::Destroy(old->Object());
  // Reset at once, so that SetIsSolid below finds no surface when the template is unset or carries
  // no Liquid.
  m_liquidSurfaceInstance.Reset();
  if (m_liquidSurfaceTemplate) {
    // The strip is placed half a unit above the pool's top edge: a pool at y 10 with height 4 gets
    // it at 14.5.
    const engine::Vec3 at = GetTransform().Position() + engine::Vec3{0.0f, static_cast<float>(height) + 0.5f, 0.0f};
    if (engine::SceneObject* surface = engine::Instantiate(m_liquidSurfaceTemplate.Get(), at, engine::Quat{})) {
      std::string name = surface->Name();
      if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
      surface->SetName(name);
      if (Liquid* liquid = surface->GetComponent<Liquid>()) {
        liquid->SpawnWater(static_cast<float>(width));
        m_liquidSurfaceInstance = engine::Ref<Liquid>(*liquid);
      }
      surface->GetTransform().SetParent(&GetTransform(), true);
      if (Liquid* liquid = m_liquidSurfaceInstance.Get()) liquid->bottomBuffer = 0.02f;
    }
  }
  // Comes last so that the new surface gets its pause flag too, and a pool that is initialised
  // again while hard starts out liquid.
  SetIsSolid(false);
}

void Lava::InitBasedOnSize() {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (engine::BoxCollider* box = boxCollider()) {
    box->SetSize({w, h, 999.0f});
    // The object's position is the lower-left corner, so the box is shifted by half its size: 4 by
    // 4 gives a centre of (2, 2) and covers 0 to 4. The art below needs the same shift, as its
    // quad is centred on its own origin.
    box->SetCenter({w / 2.0f, h / 2.0f, 0.0f});
  }
  engine::SceneObject* body = art.Get();
  if (body == nullptr) return;
  body->GetTransform().SetLocalPosition({w / 2.0f, h / 2.0f, 0.0f});
  body->GetTransform().SetLocalScale({w, h, 1.0f});
  // The live copies, so pools of different sizes do not stretch one shared material; the hardened
  // look under the art tiles as the liquid one does.
  for (engine::Renderer* renderer : PrepareLavaArt(*body)) {
    if (engine::MaterialRef material = renderer->material()) {
      // On the unit quad this repeats the texture once per unit, so a 6 by 3 pool shows 6 tiles
      // across and 3 up. Materials under the art may lack some of these properties, hence the
      // check.
      for (const char* property : {"_lava", "_ground", "_dis"})
        if (material->HasProperty(property)) material->SetTextureScale(property, {w, h});
    }
  }
}

void Lava::SetIsSolid(bool value) {
  OvAudioSource* hum = audioSource.Get();
  if (value) {
    if (hum != nullptr) hum->Stop();
    m_isSolid = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(SOLID_TRIGGER);
  } else {
    // The isPlaying test keeps the hum from starting over when the pool is set liquid while it
    // already is.
    if (hum != nullptr && !hum->isPlaying()) hum->Play();
    m_isSolid = false;
  }
  // From here on the new m_isSolid is read, so these lines must stay below the branches that set
  // it.
  if (Liquid* surface = m_liquidSurfaceInstance.Get()) surface->isPaused = m_isSolid;
  if (engine::BoxCollider* box = boxCollider()) {
    box->Object().SetLayer(m_isSolid ? QuibLayers::_terrain : QuibLayers::_lava);
    box->SetIsTrigger(!m_isSolid);
  }
}

void Lava::Solidify() {
  SetIsSolid(true);
  StartTimer();
}

void Lava::Liquify() {
  // The running count is not stopped; if the pool is hardened again before it ends, StartTimer
  // drops it.
  if (m_isSolid) SetIsSolid(false);
}

void Lava::StartTimer() {
  if (!m_isSolid) return;
  // Without this, a second hardening 3 s into a 5 s count would still end at 5 s instead of 8. It
  // stops every routine of this object, so another routine added here would be cut off as well.
  StopAllRoutines();
  StartRoutine(SolidTimer(), "SolidTimer");
}

engine::Routine Lava::SolidTimer() {
  float elapsed = 0.0f;
  // With a duration of 0 or less the loop is skipped and the pool turns liquid as soon as the
  // routine runs.
  while (elapsed < solidDuration) {
    // The hardened look holds still under a pause, as the count does.
    if (engine::Animator* a = animator.Get()) a->SetSpeed(GameIsPaused() ? 0.0f : 1.0f);
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
  SetIsSolid(false);
}

void Lava::DoUpdate() {
  if (!m_debugLavaStoneTrigger) return;
  // The flag clears itself, so each tick of it hardens the pool once. No timer is started: unless
  // a count is already running, the pool stays hard until something else turns it liquid.
  m_debugLavaStoneTrigger = false;
  SetIsSolid(true);
}

void Lava::OnTriggerEnter(engine::Collider& other) {
  if (m_isSolid) return;
  // Only the collider on the hero's own object: his feet and contact triggers are children of it.
  if (Quib* quib = other.Object().GetComponent<Quib>()) quib->StartDeath();
}

}  // namespace game
