/*
 * Drives a hanging spike through a cycle of idle, warning, falling and growing back. The state
 * lives in m_warning, m_falling and m_respawning, and DoUpdate moves it on. Warning and growing
 * back share one pair of timer fields, filled from the length of the clip being played, while a
 * fall has no timer and ends when the projectile's callback reaches RespawnSpike. Each cycle takes
 * a new projectile from the pool, and Idle must run on it before it can hit anything.
 */
#include "objects/hazards/falling_spike.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/base/pool/template_pool.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/anim_projectile.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/utils/bounds_utility.h"
#include "objects/hazards/hazard_view.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {

void SetSpikeColliders(AnimProjectile& spike, bool on) {
  for (engine::Collider* c : spike.Object().GetComponents<engine::Collider>()) c->SetEnabled(on);
}

}  // namespace

void FallingSpike::Fields(engine::FieldSink& f) {
  f.Add("m_spikeTemplate", m_spikeTemplate);
  f.Add("m_spikeParent", m_spikeParent);
  f.Add("m_spikeRespawnClipName", m_spikeRespawnClipName);
  f.Add("m_spikeIdleName", m_spikeIdleName);
  f.Add("m_spikeWarningClipName", m_spikeWarningClipName);
  f.Add("m_horizontalWarnDistance", m_horizontalWarnDistance);
  f.Add("m_spikeFallClipName", m_spikeFallClipName);
  f.Add("m_warnSfx", m_warnSfx);
  f.Add("m_breakSfx", m_breakSfx);
}

void FallingSpike::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  InstantiateAnim();
  Idle();
}

void FallingSpike::InstantiateAnim() {
  engine::SceneObject* parent = m_spikeParent.Get();
  // Refuses while a spike is still held, so a caller that wants a new one must reset m_spike
  // first, as RespawnSpike does.
  if (m_spike.Get() != nullptr || m_spikeTemplate.Get() == nullptr || parent == nullptr) {
    engine::Log::Warning(RealTimeText() + " Did not instantiate spike animation.", &Object());
    return;
  }
  engine::Transform& at = parent->GetTransform();
  auto* spike = dynamic_cast<AnimProjectile*>(TemplatePool::Get(m_spikeTemplate.Get(), at.Position(), at.Rotation()));
  if (spike == nullptr) return;
  spike->GetTransform().SetParent(&at, true);
  // Set after the parenting because the scale is relative to the parent.
  spike->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (engine::Rigidbody* body = spike->GetComponent<engine::Rigidbody>()) {
    // A pooled spike may come from an earlier fall, where Fall left its body dynamic and under
    // gravity; it has to hang still again.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, 0.0f, 0.0f});
  }
  // Off until Idle turns them on, so a spike that is still growing back touches nothing.
  SetSpikeColliders(*spike, false);
  m_spike = engine::Ref<AnimProjectile>(*spike);
}

void FallingSpike::Idle() {
  AnimProjectile* spike = m_spike.Get();
  if (spike == nullptr) return;
  spike->PlayAnim(m_spikeIdleName);
  // The projectile may outlive this object (a spike in mid-fall when the room goes): the callback checks.
  const engine::Ref<FallingSpike> self(*this);
  spike->Init(this, {0.0f, 0.0f}, [self] {
    if (FallingSpike* owner = self.Get()) owner->RespawnSpike();
  });
  SetSpikeColliders(*spike, true);
  m_respawning = false;
}

// At most one state acts per frame, with growing back tested first. A timed state ends on the
// first frame that reaches its clip's length: a clip of 1 second with frames of 0.3 ends on the
// fourth, at 1.2.
void FallingSpike::DoUpdate() {
  if (HazardGameIsPaused()) return;
  const float dt = engine::Time::deltaTime();
  if (m_respawning) {
    m_elapsedTime += dt;
    if (m_elapsedTime >= m_totalTime) Idle();
  } else if (m_warning) {
    // Warning, then falling: a falling spike only waits for what it hits.
    if (m_falling) return;
    m_elapsedTime += dt;
    if (m_elapsedTime >= m_totalTime) Fall();
  } else if (quibIsInRange()) {
    Warn();
  }
}

bool FallingSpike::isVisible() const {
  const std::optional<engine::Bounds> view = HazardCameraBounds();
  const engine::Vec3 at = GetTransform().Position();
  return view && BoundsUtility::Contains2D(*view, at.x, at.y);
}

// Compares the two positions, not their bounds, and equal heights count as below.
bool FallingSpike::aboveQuib() const {
  IQuib* quib = IQuib::instance();
  return quib != nullptr && quib->quibTransform().Position().y <= GetTransform().Position().y;
}

// The limit is inclusive on both sides: with the default distance of 2 and a spike at x = 10, a
// hero from 8 to 12 is close enough.
bool FallingSpike::horizontallyCloseToQuib() const {
  IQuib* quib = IQuib::instance();
  return quib != nullptr &&
         std::fabs(quib->quibTransform().Position().x - GetTransform().Position().x) <= m_horizontalWarnDistance;
}

bool FallingSpike::quibIsInRange() const { return isVisible() && aboveQuib() && horizontallyCloseToQuib(); }

void FallingSpike::Warn() {
  AnimProjectile* spike = m_spike.Get();
  if (spike == nullptr) {
    engine::Log::Warning(RealTimeText() + " Cannot warn because spike is missing.", &Object());
    return;
  }
  // The timer still holds the end of the last respawn, so it must start from zero or the spike
  // could fall without a full warning.
  m_elapsedTime = 0.0f;
  m_totalTime = spike->GetAnimLength(m_spikeWarningClipName);
  spike->PlayAnim(m_spikeWarningClipName);
  m_warning = true;
  if (m_warnSfx) AudioManager::PlayOneShot(m_warnSfx);
}

// Hands the spike over to physics. It leaves its parent first, so this object's transform no
// longer carries it. m_warning stays set during the fall, and m_falling is what keeps DoUpdate
// from calling Fall again.
void FallingSpike::Fall() {
  AnimProjectile* spike = m_spike.Get();
  if (spike == nullptr) return;
  spike->GetTransform().SetParent(nullptr, true);
  spike->StopAnim();
  if (engine::Rigidbody* body = spike->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  spike->PlayAnim(m_spikeFallClipName);
  m_falling = true;
}

// Clears both the warning and the falling state, so the cycle restarts properly whichever of them
// the break interrupts. The old projectile is only let go of here, not returned to the pool.
void FallingSpike::RespawnSpike() {
  if (m_respawning) return;
  if (m_breakSfx) AudioManager::PlayOneShot(m_breakSfx);
  m_warning = false;
  m_falling = false;
  m_respawning = true;
  m_spike.Reset();
  InstantiateAnim();
  m_elapsedTime = 0.0f;
  if (AnimProjectile* spike = m_spike.Get()) {
    m_totalTime = spike->GetAnimLength(m_spikeRespawnClipName);
    spike->PlayAnim(m_spikeRespawnClipName);
  } else {
    m_totalTime = 0.0f;
  }
}

}  // namespace game
