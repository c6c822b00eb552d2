/*
 * Runs a lava pillar that travels along a waypoint path and can be hardened for a time. SetIsSolid
 * ties the state to the path: liquid, the pillar is a deadly trigger on the move; hard, it is
 * terrain and the path is paused. OnInit must take over the waypoint manager before its closing
 * SetIsSolid call, since that call starts the path. Pausing the game reaches the visuals through
 * PauseEvent, while the hardening count runs on game time.
 */
#include "objects/liquids/lava_pillar.h"

#include "core/base/game_time.h"
#include "core/base/layers/quib_layers.h"
#include "core/base/visual/material_writers.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "hero/quib.h"
#include "objects/liquids/lava_art.h"
#include "objects/paths/waypoint_manager.h"
#include "objects/paths/waypoint_parameter.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void LavaPillar::Fields(engine::FieldSink& f) {
  f.Add("art", art);
  f.Add("crestTransform", crestTransform);
  f.Add("width", width);
  f.Add("height", height);
  f.Add("animator", animator);
  f.Add("m_particlesToPause", m_particlesToPause);
  f.Add("m_materialFloatToPause", m_materialFloatToPause);
  f.Add("waypointSystem", waypointSystem);
  f.Add("solidDuration", solidDuration);
}

std::optional<DoodadParameterTypes> LavaPillar::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(
      DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(SizeParameter))),
      std::type_index(typeid(WaypointParameter)));
}

engine::BoxCollider* LavaPillar::boxCollider() const { return GetComponent<engine::BoxCollider>(); }

void LavaPillar::Awake() {
  Doodad::Awake();
  if (engine::SceneObject* body = art.Get()) PrepareLavaArt(*body);
}

void LavaPillar::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Remembered because HandlePauseEvent overwrites the value with 0 and needs the original to put
  // back.
  if (SetMaterialFloat* pulse = m_materialFloatToPause.Get()) m_originalMaterialFloat = pulse->floatValue();
  if (const SizeParameter* size = GetParameter<SizeParameter>()) {
    width = size->width();
    height = size->height();
  }
  if (const WaypointParameter* path = GetParameter<WaypointParameter>()) {
    // A manager from the placement replaces the authored one; without it waypointSystem stays as
    // it was. It must know what to move before SetIsSolid below sets the path going.
    if (WaypointManager* manager = path->waypointSystem()) {
      waypointSystem = engine::Ref<WaypointManager>(*manager);
      manager->movingObject = engine::Ref<engine::SceneObject>(Object());
    }
  }
  InitBasedOnSize();
  SetIsSolid(false);
}

void LavaPillar::InitBasedOnSize() {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (engine::BoxCollider* box = boxCollider()) {
    box->SetSize({w, h, 999.0f});
    box->SetCenter({w / 2.0f, h / 2.0f, 0.0f});
  }
  if (engine::SceneObject* body = art.Get()) {
    body->GetTransform().SetLocalPosition({w / 2.0f, h / 2.0f, 0.0f});
    body->GetTransform().SetLocalScale({w, h, 1.0f});
    for (engine::Renderer* renderer : PrepareLavaArt(*body)) {
      if (engine::MaterialRef material = renderer->material()) {
        material->SetMainTextureScale({w, h});
        // Unlike the main texture, these repeat once across whatever the width and once per two
        // units of height: a pillar 6 high shows 3 repeats upwards. The names differ in case from
        // those the lava pool uses.
        for (const char* property : {"_Lava", "_Ground"})
          if (material->HasProperty(property)) material->SetTextureScale(property, {1.0f, h / 2.0f});
      }
    }
  }
  if (engine::SceneObject* crest = crestTransform.Get()) {
    engine::Vec3 p = crest->GetTransform().LocalPosition();
    // Only y follows the height, which puts the crest at the top; its authored x and z are kept.
    p.y = h;
    crest->GetTransform().SetLocalPosition(p);
  }
}

void LavaPillar::SetIsSolid(bool value) {
  m_isSolid = value;
  engine::BoxCollider* box = boxCollider();
  WaypointManager* path = waypointSystem.Get();
  if (m_isSolid) {
    if (box != nullptr) {
      box->Object().SetLayer(QuibLayers::_terrain);
      box->SetIsTrigger(false);
    }
    // Hard ground must stand still, so the path halts together with the change to a solid
    // collider.
    if (path != nullptr) path->PauseSystem();
    if (engine::Animator* a = animator.Get()) a->SetTrigger(SOLID_TRIGGER);
  } else {
    if (box != nullptr) {
      box->Object().SetLayer(QuibLayers::_lava);
      box->SetIsTrigger(true);
    }
    if (path != nullptr) {
      // On a fresh path the call from OnInit starts it; after a hardening the path is already
      // started and is resumed instead.
      if (path->isStarted()) path->ResumeSystem();
      else path->StartSystem();
    }
  }
}

void LavaPillar::Solidify() {
  SetIsSolid(true);
  // The old count goes first, or it would turn the pillar liquid before the new one has run its
  // full time.
  StopAllRoutines();
  StartRoutine(SolidTimer(), "SolidTimer");
}

void LavaPillar::Liquify() {
  // Leaves the count running, so SolidTimer may later set an already liquid pillar liquid again;
  // the path is then simply asked to resume once more.
  if (m_isSolid) SetIsSolid(false);
}

engine::Routine LavaPillar::SolidTimer() {
  float elapsed = 0.0f;
  while (elapsed < solidDuration) {
    // Added before the wait, so the frame in which the routine starts counts too. The animator's
    // speed is not touched here; HandlePauseEvent sees to it.
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
  SetIsSolid(false);
}

void LavaPillar::OnEnable() {
  Doodad::OnEnable();
  // The flag keeps one registration however often this is called, and OnDisable removes the
  // listener only if it was added.
  if (!m_listening) {
    EventBus::instance().AddListener<PauseEvent>(*this, &LavaPillar::HandlePauseEvent);
    m_listening = true;
  }
}

void LavaPillar::OnDisable() {
  if (m_listening) {
    EventBus::instance().RemoveListener<PauseEvent>(*this, &LavaPillar::HandlePauseEvent);
    m_listening = false;
  }
  Doodad::OnDisable();
}

void LavaPillar::HandlePauseEvent(const PauseEvent& e) {
  const bool paused = e.paused();
  // Resuming sets the speed to 1, whatever it was before the pause.
  if (engine::Animator* a = animator.Get()) a->SetSpeed(paused ? 0.0f : 1.0f);
  if (OvAnim* particles = m_particlesToPause.Get()) particles->Pause(paused);
  // Pausing writes 0 and resuming writes the value read in OnInit, not the one held just before
  // the pause.
  if (SetMaterialFloat* pulse = m_materialFloatToPause.Get()) pulse->SetFloatValue(paused ? 0.0f : m_originalMaterialFloat);
}

void LavaPillar::OnTriggerEnter(engine::Collider& other) {
  // A hardened pillar is harmless even if an entry is still reported.
  if (m_isSolid) return;
  // Any of his colliders: the pillar moves into him, and his feet may be what it meets first.
  if (Quib* quib = other.Object().GetComponentInParent<Quib>()) quib->StartDeath();
}

}  // namespace game
