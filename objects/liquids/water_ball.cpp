/*
 * Moves a falling ball by its own velocity and turns a hit on terrain or lava into a splash that
 * ends with a return to the pool. A trigger entry picks the splash template and, for lava,
 * collects the boxes of the lava in the open scenes as rectangles, from which ConnectedLava finds
 * the group to harden. The exploding flag ties this together: once set, it stops the fall and
 * further hits until OnInit clears it for the next use.
 */
#include "objects/liquids/water_ball.h"

#include <vector>

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "objects/liquids/i_solidifyable.h"
#include "objects/liquids/lava_flood_fill.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void WaterBall::Fields(engine::FieldSink& f) {
  f.Add("terrainLayerMask", terrainLayerMask);
  f.Add("art", art);
  f.Add("anim", anim);
  f.Add("animationName", animationName);
  f.Add("terrainSplashAnimTemplate", terrainSplashAnimTemplate);
  f.Add("lavaSplashAnimTemplate", lavaSplashAnimTemplate);
}

// The room subscription lasts from here to OnDestroy, so an inactive ball still hears room changes
// and HandleRoomChange has to test for that. The flag keeps a repeated call from subscribing
// twice.
void WaterBall::Awake() {
  Doodad::Awake();
  if (!m_listening) {
    EventBus::instance().AddListener<RoomChangeEvent>(*this, &WaterBall::HandleRoomChange);
    m_listening = true;
  }
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) m_collider = engine::Ref<engine::CapsuleCollider>(*capsule);
  if (auto* body = GetComponent<engine::Rigidbody>()) m_body = engine::Ref<engine::Rigidbody>(*body);
}

void WaterBall::OnDestroy() {
  if (m_listening) EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &WaterBall::HandleRoomChange);
  m_listening = false;
  Doodad::OnDestroy();
}

void WaterBall::HandleRoomChange(const RoomChangeEvent&) {
  if (Object().IsActiveInHierarchy()) Die();
}

void WaterBall::OnInit(const std::vector<DoodadParameters*>* parameters) {
  m_isExploding = false;
  Doodad::OnInit(parameters);
  // Without this a reused ball would start at the speed its last fall ended with.
  velocity = {};
  // The last splash of a reused ball would otherwise stay under it.
  if (OvAnim* old = m_explosionAnimationInstance.Get()) engine::Destroy(old->Object());
  m_explosionAnimationInstance.Reset();
  // DoUpdate moves the transform itself, so the body is kinematic to keep the physics from adding
  // its own gravity.
  if (engine::Rigidbody* body = m_body.Get()) body->SetIsKinematic(true);
  if (engine::CapsuleCollider* capsule = m_collider.Get()) {
    capsule->SetIsTrigger(true);
    capsule->SetRadius(0.5f);
  }
  if (engine::SceneObject* shown = art.Get()) shown->SetActive(true);
  if (OvAnim* a = anim.Get()) a->Play(animationName);
}

void WaterBall::DoUpdate() {
  if (m_isExploding) return;
  const float dt = GameTime::deltaTime();
  // Velocity changes before position: from rest, with a gravity of -10 and a step of 0.1 s, it
  // becomes -1 and the ball drops 0.1 units in that same step.
  velocity += engine::Physics::Gravity() * dt;
  GetTransform().SetPosition(GetTransform().Position() + velocity * dt);
}

void WaterBall::OnTriggerEnter(engine::Collider& other) {
  if (m_isExploding) return;
  if (ILava* lava = other.Object().GetComponent<ILava>()) {
    // The splash is chosen before the hardening, while isSolid still tells what was struck; the
    // other way round, liquid lava would show the terrain splash.
    Splash(lava->isSolid() ? terrainSplashAnimTemplate.Get() : lavaSplashAnimTemplate.Get());
    SolidifyConnectedLava(*lava);
    return;
  }
  if ((terrainLayerMask & (1 << other.Object().Layer())) != 0) Splash(terrainSplashAnimTemplate.Get());
}

void WaterBall::Splash(OvAnim* splashTemplate) {
  if (m_isExploding) return;
  StartRoutine(Explode(splashTemplate), "Explode");
}

engine::Routine WaterBall::Explode(OvAnim* splashTemplate) {
  m_isExploding = true;
  if (engine::SceneObject* shown = art.Get()) shown->SetActive(false);
  Anim* splash = splashTemplate != nullptr ? OvAnim::InstantiateAnim(splashTemplate, &GetTransform()) : nullptr;
  OvAnim* splashAnim = splash != nullptr ? splash->sceneObject().GetComponent<OvAnim>() : nullptr;
  if (splashAnim == nullptr) {
    Die();
    co_return;
  }
  m_explosionAnimationInstance = engine::Ref<OvAnim>(*splashAnim);
  splashAnim->Play();
  for (;;) {
    co_await engine::NextFrame();
    // Looked up again after each wait, because the splash may have been destroyed meanwhile; that
    // ends the wait too.
    OvAnim* playing = m_explosionAnimationInstance.Get();
    if (playing == nullptr || !playing->isPlaying()) break;
  }
  Die();
}

void WaterBall::Die() { TemplatePool::Return(this); }

void WaterBall::SolidifyConnectedLava(ILava& start) {
  std::vector<ILava*> all = engine::Engine::Current().Scenes().FindComponents<ILava>();
  std::vector<ILava*> placed;
  std::vector<LavaRect> rects;
  placed.reserve(all.size());
  rects.reserve(all.size());
  // An index past the end means "not placed", and it stays so when the struck lava has no box.
  std::size_t startIndex = all.size();
  for (ILava* lava : all) {
    const engine::BoxCollider* box = lava->boxCollider();
    if (box == nullptr) {
      if (auto* component = dynamic_cast<engine::Component*>(lava); component != nullptr)
        engine::Log::Warning("Lava '" + component->Object().Name() +
                                 "' has no box collider: a water ball cannot join it to the lava around it",
                             &component->Object());
      continue;
    }
    const engine::Transform& t = box->GetTransform();
    const engine::Vec3 p = t.Position(), c = box->Center(), s = box->Size(), scale = t.LocalScale();
    const float w = s.x * scale.x, h = s.y * scale.y;
    if (lava == &start) startIndex = placed.size();
    placed.push_back(lava);
    // Stored as the lower corner and the size: position 10, centre offset 2 and width 4 at scale 1
    // give a left edge of 10 + 2 - 2 = 10.
    rects.push_back({p.x + c.x - w / 2.0f, p.y + c.y - h / 2.0f, w, h});
  }
  if (startIndex >= placed.size()) {
    // Struck directly, a lava the joining cannot place still hardens on its own.
    start.Solidify();
    return;
  }
  for (std::size_t i : ConnectedLava(rects, startIndex)) placed[i]->Solidify();
}

}  // namespace game
