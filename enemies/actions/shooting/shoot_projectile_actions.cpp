/*
 * Implements the enemy shots that wait for a delay and then fire once. TimedShotAction keeps the
 * clock: OnEnter stores the start time, DoUpdate waits, calls the subclass's Fire and ends the
 * action. Each Fire resolves its template, takes projectiles from the pool through Take, places
 * them and hands each one its velocity through Init. The radial and orbiting rings also share a
 * spawn point, resolved in OnEnter and read again through SpawnPosition for each shot, so OnEnter
 * has to run before Fire.
 */
#include "enemies/actions/shooting/shoot_projectile_actions.h"

#include <cmath>

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/orbiting_projectile.h"
#include "core/projectiles/projectile.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/rigidbody.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"

namespace game {
namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

engine::Vec2 DirectionOf(ShotDirection d, bool npcAxes, const engine::Transform& root) {
  // With npcAxes the directions turn with the enemy: for a root rolled 90 degrees
  // counter-clockwise, up points to world left.
  const engine::Vec2 up = npcAxes ? root.Up().XY() : engine::Vec2{0, 1};
  const engine::Vec2 right = npcAxes ? root.Right().XY() : engine::Vec2{1, 0};
  switch (d) {
    case ShotDirection::up: return up;
    case ShotDirection::down: return -up;
    case ShotDirection::left: return -right;
    case ShotDirection::right: return right;
    // Diagonals leave here longer than 1, as (1, 1) on world axes; Aim normalises them to about
    // (0.707, 0.707), so they are no faster than straight shots.
    case ShotDirection::upRight: return up + right;
    case ShotDirection::upLeft: return up - right;
    case ShotDirection::downRight: return right - up;
    case ShotDirection::downLeft: return -up - right;
  }
  return {};
}

/// The aim from `from`: at the hero when asked and there is one, else the authored direction; unit
/// length, or zero for a hero standing on the spawn point.
engine::Vec2 Aim(bool atQuib, engine::Vec3 from, ShotDirection d, bool npcAxes, const engine::Transform& root) {
  IQuib* hero = IQuib::instance();
  // Depth is dropped before normalising, so a difference in z does not shorten the aim: a hero 3
  // right and 4 up gives (0.6, 0.8) at any depth.
  if (atQuib && hero != nullptr) return (hero->quibTransform().Position() - from).XY().Normalized();
  return DirectionOf(d, npcAxes, root).Normalized();
}

engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) { return field.Get().object.Get(); }

}  // namespace

// The standard 2D rotation, which keeps the length: (0, 1) turned by 90 degrees becomes (-1, 0),
// so up turns to left.
engine::Vec2 RotateDegrees(engine::Vec2 v, float degrees) {
  const float a = degrees * DEGREES_TO_RADIANS;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// --- the timed shape ---

void TimedShotAction::AddTimedFields(engine::FieldSink& f) {
  f.Add("delay", delay);
  f.Add("finishedEvent", finishedEvent);
}

// Taken anew on each entry, so a state entered again waits the full delay. An override must call
// this, as the radial shot does, or the wait would run from an older start.
void TimedShotAction::OnEnter() { m_startTime = GameTime::gameTime(); }

void TimedShotAction::DoUpdate() {
  // Entered at 12.0 with a delay of 0.5, the action fires on the first frame whose game time is
  // 12.5 or more. The delay is read each frame, so a change made while waiting counts.
  if (GameTime::gameTime() < m_startTime + delay.Get()) return;
  // Without an enemy the shot is skipped, but the action still ends and the state is not left
  // waiting.
  if (Npc* npc = parent()) Fire(*npc);
  End(finishedEvent);
}

Projectile* TimedShotAction::ProjectileTemplate(const engine::fsm::FsmObject& field, const char* name) {
  // An unset field, a file that does not load and a root without a Projectile all give null here
  // and share one error.
  Projectile* templ = TemplateComponentOf<Projectile>(field.Get());
  if (templ == nullptr) engine::Log::Error(Where(name) + ": no projectile template (a template whose root has a Projectile)");
  return templ;
}

bool TimedShotAction::TemplateAndSpawnPoint(const engine::fsm::FsmObject& templateField,
                                            const engine::fsm::FsmObject& pointField, Projectile*& templ,
                                            engine::Vec3& from) {
  // Both fields are looked up before the return, so a state missing both logs both errors at once.
  // The position is written only on success.
  templ = ProjectileTemplate(templateField, "projectileTemplate");
  engine::SceneObject* point = ObjectOf(pointField);
  if (point == nullptr) engine::Log::Error(Where("spawnPoint") + ": no spawn point");
  if (templ == nullptr || point == nullptr) return false;
  from = point->GetTransform().Position();
  return true;
}

Projectile* TimedShotAction::Take(Projectile* templ, engine::Vec3 position, engine::Quat rotation,
                                  engine::Transform* parent) {
  // The cast gives null both for an empty result and for an object of another type, so callers
  // need just one null test.
  auto* shot = dynamic_cast<Projectile*>(TemplatePool::Get(templ, position, rotation));
  if (shot != nullptr) shot->GetTransform().SetParent(parent, true);
  return shot;
}

// Returns false for an unset field as well as for one that yields no clip. Only
// ShootProjectileAction acts on the result.
bool TimedShotAction::PlayClip(const engine::fsm::FsmObject& clip) {
  if (clip.IsNone()) return false;
  const engine::AudioClip sound = ClipOf(clip.Get());
  if (!sound) return false;
  AudioManager::PlayOneShot(sound);
  return true;
}

// --- ShootProjectileAction ---

void ShootProjectileAction::Fields(engine::FieldSink& f) {
  f.Add("direction", direction);
  f.Add("projectileSpeed", projectileSpeed);
  f.Add("projectileTemplate", projectileTemplate);
  f.Add("shootAtQuib", shootAtQuib);
  f.Add("spawnPoint", spawnPoint);
  f.Add("fireSfx", fireSfx);
  AddTimedFields(f);
  f.Add("useNpcOrientation", useNpcOrientation);
  f.Add("destroyOnEnemyHit", destroyOnEnemyHit);
}

void ShootProjectileAction::Fire(Npc& npc) {
  Projectile* templ = nullptr;
  engine::Vec3 from{};
  if (!TemplateAndSpawnPoint(projectileTemplate, spawnPoint, templ, from)) return;
  engine::Transform& root = npc.GetTransform();
  Projectile* shot = Take(templ, from, root.Rotation(), root.Parent());
  if (shot == nullptr) return;
  // Written for each shot, true or false, so the flag does not depend on what a pooled projectile
  // carried before.
  shot->SetDestroyOnEnemyHit(destroyOnEnemyHit.Get());
  shot->Init(&npc, Aim(shootAtQuib.Get(), from, direction, useNpcOrientation, root) * projectileSpeed.Get());
  if (!PlayClip(fireSfx)) {
    engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " Missing sfx for " + npc.Object().Name() + ".");
  }
}

// --- ShootMultipleProjectileAction ---

void ShootMultipleProjectileAction::Fields(engine::FieldSink& f) {
  f.Add("direction", direction);
  f.Add("projectileSpeed", projectileSpeed);
  f.Add("projectileTemplate", projectileTemplate);
  f.Add("projectileCount", projectileCount);
  f.Add("coneAngle", coneAngle);
  f.Add("shootAtQuib", shootAtQuib);
  f.Add("spawnPoint", spawnPoint);
  f.Add("fireSfx", fireSfx);
  AddTimedFields(f);
  f.Add("useNpcOrientation", useNpcOrientation);
}

void ShootMultipleProjectileAction::Fire(Npc& npc) {
  Projectile* templ = nullptr;
  engine::Vec3 from{};
  if (!TemplateAndSpawnPoint(projectileTemplate, spawnPoint, templ, from)) return;
  engine::Transform& root = npc.GetTransform();
  // Worked out once before the loop, so the whole fan opens around one aim.
  const engine::Vec2 aim = Aim(shootAtQuib.Get(), from, direction, useNpcOrientation, root);
  const int count = projectileCount.Get();
  const float cone = coneAngle.Get();
  // A cone of 20 with 3 shots gives -10, 0 and 10 degrees from the aim. A count of 0 or less skips
  // the loop, and the clip still plays.
  for (int k = 0; k < count; ++k) {
    // One shot flies at the cone's first edge: the spacing cone/(count − 1) would divide by zero.
    const float angle = -cone * 0.5f + (count > 1 ? float(k) * cone / float(count - 1) : 0.0f);
    Projectile* shot = Take(templ, root.Position(), root.Rotation(), root.Parent());
    if (shot == nullptr) continue;
    // Take put the shot at the enemy root; this moves it to the spawn point before Init launches
    // it.
    shot->GetTransform().SetPosition(from);
    shot->Init(&npc, RotateDegrees(aim, angle).Normalized() * projectileSpeed.Get());
  }
  PlayClip(fireSfx);
}

// --- ShootRadialProjectileAction ---

void ShootRadialProjectileAction::AddRingFields(engine::FieldSink& f) {
  f.Add("projectileSpeed", projectileSpeed);
  f.Add("projectileTemplate", projectileTemplate);
  f.Add("projectileCount", projectileCount);
  f.Add("startingAngleOffset", startingAngleOffset);
  f.Add("spawnPoint", spawnPoint);
  f.Add("distanceFromSpawnPoint", distanceFromSpawnPoint);
  AddTimedFields(f);
}

void ShootRadialProjectileAction::Fields(engine::FieldSink& f) {
  AddRingFields(f);
  f.Add("fireSfx", fireSfx);
}

void ShootRadialProjectileAction::OnEnter() {
  TimedShotAction::OnEnter();
  // The fallback to the enemy goes into m_spawnPoint and leaves the authored field as it was. The
  // object is held, not its position, so the ring opens where the point stands when it fires, even
  // if it moved during the delay.
  engine::SceneObject* point = ObjectOf(spawnPoint);
  if (point == nullptr)
    if (Npc* npc = parent()) point = &npc->Object();
  m_spawnPoint = engine::Ref<engine::SceneObject>(point);
}

engine::Vec3 ShootRadialProjectileAction::SpawnPosition() const {
  const engine::SceneObject* point = m_spawnPoint.Get();
  return point != nullptr ? point->GetTransform().Position() : engine::Vec3{};
}

void ShootRadialProjectileAction::Fire(Npc& npc) {
  Projectile* templ = ProjectileTemplate(projectileTemplate, "projectileTemplate");
  if (templ == nullptr) return;
  engine::Transform& root = npc.GetTransform();
  const int count = projectileCount.Get();
  for (int k = 0; k < count; ++k) {
    // Four shots with no offset fly at 0, 90, 180 and 270 degrees: up, left, down, right. The step
    // is 360 / count, so the last shot does not land on the first. A count of 0 never reaches the
    // division.
    const engine::Vec2 along = RotateDegrees({0, 1}, startingAngleOffset.Get() + float(k) * 360.0f / float(count));
    const engine::Vec3 at = SpawnPosition() + engine::Vec3(along, 0.0f) * distanceFromSpawnPoint.Get();
    if (Projectile* shot = Take(templ, at, root.Rotation(), root.Parent())) shot->Init(&npc, along * projectileSpeed.Get());
  }
  PlayClip(fireSfx);
}

// --- OrbitProjectileAction ---

void OrbitProjectileAction::Fields(engine::FieldSink& f) {
  AddRingFields(f);
  f.Add("clockwise", clockwise);
  f.Add("tag", tag);
  f.Add("m_Sfx", m_Sfx);
}

void OrbitProjectileAction::Fire(Npc& npc) {
  Projectile* templ = ProjectileTemplate(projectileTemplate, "projectileTemplate");
  if (templ == nullptr) return;
  // Checked on the template before the pool is touched, so a wrong type gives one error instead of
  // a silent skip for each shot.
  if (dynamic_cast<OrbitingProjectile*>(templ) == nullptr) {
    engine::Log::Error(Where("projectileTemplate") + ": the template's projectile does not orbit");
    return;
  }
  engine::Transform& root = npc.GetTransform();
  const int count = projectileCount.Get();
  const float radius = distanceFromSpawnPoint.Get();
  for (int k = 0; k < count; ++k) {
    const float angle = startingAngleOffset.Get() + float(k) * 360.0f / float(count);
    const engine::Vec2 along = RotateDegrees({0, 1}, angle);
    // The parent is the enemy root itself, where the other shots use the root's parent, so the
    // ring is carried along with the enemy.
    auto* shot = dynamic_cast<OrbitingProjectile*>(Take(templ, root.Position(), root.Rotation(), &root));
    if (shot == nullptr) continue;
    shot->GetTransform().SetPosition(SpawnPosition() + engine::Vec3(along, 0.0f) * radius);
    // These values are written before Init and for each shot, so Init does not run with the
    // settings of an earlier ring.
    shot->angle = angle;
    shot->radius = radius;
    shot->clockwise = clockwise;
    shot->orbTag = tag.Get();
    // Init comes before the velocity is zeroed below, so the zero has the last word.
    shot->Init(&npc, along * projectileSpeed.Get());
    // The ring's motion is the orbit's own: the body does not fly.
    if (auto* body = shot->Object().GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0, 0});
  }
  PlayClip(m_Sfx);
}

}  // namespace game
