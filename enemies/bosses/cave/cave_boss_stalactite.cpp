/*
 * Drives one pooled stalactite from its slide into view to its return to the pool. OnInit switches
 * the collider off and starts the intro, which moves only the art; Fall waits out a random
 * warning, then switches the collider on and hands the body to physics. From there OnTriggerEnter
 * decides: terrain ends the stone's use, and a hit box passes the blow to its owner.
 */
#include "enemies/bosses/cave/cave_boss_stalactite.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "core/combat/damage_data.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "enemies/core/npc.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void CaveBossStalactite::Fields(engine::FieldSink& f) { f.Add("art", art); }

void CaveBossStalactite::Awake() {
  // Recorded before any slide has moved the art, as OnTriggerEnter puts the art back here for the
  // next use.
  if (engine::SceneObject* picture = art.Get()) m_originalArtLocalPosition = picture->GetTransform().LocalPosition();
}

void CaveBossStalactite::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  SetColliderEnabled(false);
  Intro();
}

void CaveBossStalactite::Intro() {
  // Stopping the running slide first keeps two from moving the art at once.
  StopRoutine("Intro");
  StartRoutine(IntroRoutine(), "Intro");
}

void CaveBossStalactite::Fall() {
  StopRoutine("Fall");
  StartRoutine(WarningThenFall(), "Fall");
}

engine::Routine CaveBossStalactite::IntroRoutine() {
  float elapsed = 0.0f;
  while (elapsed < INTRO_SECONDS) {
    co_await engine::NextFrame();
    // The last frame's step is cut to what is left, so the slide always ends the same distance down.
    const float dt = std::min(GameTime::deltaTime(), INTRO_SECONDS - elapsed);
    elapsed += dt;
    if (engine::SceneObject* picture = art.Get()) {
      engine::Transform& t = picture->GetTransform();
      const engine::Vec3 p = t.Position();
      // Over the full 2 seconds this adds up to about 1.372 units down, whatever the frame rate.
      t.SetPosition({p.x, p.y - INTRO_SPEED * dt, p.z});
    }
  }
}

engine::Routine CaveBossStalactite::WarningThenFall() {
  const float warning =
      engine::Engine::Current().Service<engine::Random>().Range(WARNING_MIN_SECONDS, WARNING_MAX_SECONDS);
  for (float waited = 0.0f; waited < warning; waited += GameTime::deltaTime()) co_await engine::NextFrame();
  SetColliderEnabled(true);
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->WakeUp();
  }
}

void CaveBossStalactite::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (other.Object().Layer() == TERRAIN_LAYER) {
    // Only a falling stone breaks off: one still sliding in or hanging may touch the cave's rock.
    if (body == nullptr || body->Velocity().y >= 0.0f) return;
    body->SetVelocity({0, 0, 0});
    body->SetIsKinematic(true);
    // The intro shifted the art and not the root, so without this each reuse would start its slide
    // lower than the last.
    if (engine::SceneObject* picture = art.Get()) picture->GetTransform().SetLocalPosition(m_originalArtLocalPosition);
    TemplatePool::Return(this);
    return;
  }
  HitBox* box = other.Object().GetComponent<HitBox>();
  if (box == nullptr) return;
  IDoodad* owner = box->owner();
  auto* npc = dynamic_cast<Npc*>(owner);
  // Tested before the general case, so such an enemy dies outright instead of taking the 1 point
  // of damage. A box without an owner fails both casts and nothing happens.
  if (npc != nullptr && npc->evolvesQuib()) {
    npc->StartDeath(false);
  } else if (npc != nullptr || dynamic_cast<IQuib*>(owner) != nullptr) {
    box->TakeDamage(DamageData(this, DamageData::Method::Normal, 1.0f));
  }
}

void CaveBossStalactite::SetColliderEnabled(bool enabled) {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

}  // namespace game
