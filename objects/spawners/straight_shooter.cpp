/*
 * Turns each emission of the base shooter's cycle into a fire clip, a sound and a moving
 * projectile. OnInit settles the firing side and the art once, then hands over to the base, whose
 * cycle calls Spawn back. The art made there also decides visibility, both for emissions limited
 * to the screen and for the sound. The three steps of Spawn do not depend on each other, so a
 * missing clip or sound does not hold back the shot.
 */
#include "objects/spawners/straight_shooter.h"

#include <typeindex>

#include "core/base/kinematics/real_time_text.h"
#include "core/base/pool/template_pool.h"
#include "core/doodads/doodad_parameter_components.h"
#include "core/projectiles/projectile.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/render/camera.h"
#include "objects/logic/object_art.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {

void StraightShooter::Fields(engine::FieldSink& f) {
  f.Add("m_artTemplate", m_artTemplate);
  f.Add("m_artParent", m_artParent);
  f.Add("m_projectileTemplate", m_projectileTemplate);
  f.Add("m_projectileSpawnPoint", m_projectileSpawnPoint);
  f.Add("m_projectileSpeed", m_projectileSpeed);
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("m_fireClipName", m_fireClipName);
  f.Add("m_fireSfx", m_fireSfx);
}

std::optional<DoodadParameterTypes> StraightShooter::doodadParameterTypes() {
  // This kind names the delay, the ids and the repeat flag a second time; the tooling shows the list as it is.
  std::optional<DoodadParameterTypes> types = ShooterDoodad::doodadParameterTypes();
  for (const std::type_index t : {std::type_index(typeid(DelayParameter)),
                                  std::type_index(typeid(ActiveDeactiveEventIdDoodadParameter)),
                                  std::type_index(typeid(RepeatableActionParameter))})
    types = DoodadParameters::CombineTypes(types, t);
  return types;
}

void StraightShooter::OnInit(const std::vector<DoodadParameters*>* parameters) {
  // The side and the art come first: a shooter without a delay fires inside its own initialisation, and
  // that first shot must already fly the mirrored way and show its fire clip.
  const engine::Transform* parent = GetTransform().Parent();
  // Read at initialisation only, so flipping the parent later does not turn the shooter. An x
  // scale of -1 fires left; a scale of 0 or no parent counts as right.
  m_fireLeft = parent != nullptr && parent->LocalScale().x < 0.0f;
  InstantiateArtTemplate();
  PlayIdleAnimation();
  ShooterDoodad::OnInit(parameters);
}

void StraightShooter::InstantiateArtTemplate() {
  // Keeps art that is still alive, so a repeated OnInit does not stack a second copy on the art
  // parent.
  if (m_art) return;
  m_art = MakeObjectArt(m_artTemplate.Get(), m_artParent.Get(),
                       RealTimeText() + " StraightShooter cannot create its art without an art template and an art parent.",
                       Object());
}

void StraightShooter::PlayIdleAnimation() {
  OvAnim* a = m_art.Get();
  if (a != nullptr && !m_idleClipName.empty() && a->HasClip(m_idleClipName)) a->Play(m_idleClipName);
}

void StraightShooter::PlayFireAnimation() {
  OvAnim* a = m_art.Get();
  if (a == nullptr || !a->HasClip(m_fireClipName)) return;
  a->Play(m_fireClipName);
  // Queued behind the fire clip, so the art returns to idle by itself and no code has to watch for
  // the end of the shot.
  a->Queue(m_idleClipName);
}

void StraightShooter::PlayFireSfx() {
  if (!m_fireSfx) return;
  OvAnim* a = m_art.Get();
  // This asks the main camera, while IsOnScreen asks the follow camera, so a shot can be allowed
  // and still be silent.
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  // A shooter off camera fires silently; without art nothing can be seen.
  if (a != nullptr && camera && a->OnCamera(camera.Get())) AudioManager::PlayOneShot(m_fireSfx);
}

bool StraightShooter::IsOnScreen() {
  OvAnim* a = m_art.Get();
  if (a == nullptr) return ShooterDoodad::IsOnScreen();
  IQuibCamera* camera = IQuibCamera::instance();
  if (camera == nullptr) return false;
  const engine::Bounds view = camera->cameraBounds();
  const engine::Bounds box = a->bounds();
  // An overlap test, wider than the base's point test: with a view from x 0 to 10, art spanning
  // 9.5 to 11 counts as on screen although its centre at 10.25 is outside. Boxes that merely touch
  // do not count.
  return box.Max().x > view.Min().x && box.Min().x < view.Max().x && box.Max().y > view.Min().y &&
         box.Min().y < view.Max().y;
}

void StraightShooter::Spawn() {
  PlayFireAnimation();
  PlayFireSfx();
  FireProjectile();
}

void StraightShooter::FireProjectile() {
  const engine::TemplateAsset* asset = m_projectileTemplate.Get();
  engine::SceneObject* root = asset != nullptr ? asset->Root() : nullptr;
  // The Projectile on the template's root serves as the pool's key below, so it is looked up on
  // the asset and not on a copy.
  Projectile* templ = root != nullptr ? root->GetComponent<Projectile>() : nullptr;
  engine::SceneObject* spawnPoint = m_projectileSpawnPoint.Get();
  if (templ == nullptr || spawnPoint == nullptr) {
    engine::Log::Warning(RealTimeText() +
                             " StraightShooter cannot fire a projectile because the projectiles are not set up properly.",
                         &Object());
    return;
  }
  const engine::Transform& point = spawnPoint->GetTransform();
  auto* shot = dynamic_cast<Projectile*>(TemplatePool::Get(templ, point.Position(), point.Rotation()));
  if (shot == nullptr) return;
  // The shot becomes a sibling of the shooter, not its child, so it does not follow the shooter's
  // own movement or end with it.
  shot->GetTransform().SetParent(GetTransform().Parent(), true);
  const engine::Vec3 right = point.Right();
  engine::Vec2 velocity{right.x * m_projectileSpeed, right.y * m_projectileSpeed};
  // Only x is mirrored, so a slanted shot keeps its rise: a right axis of (0.6, 0.8) at speed 3
  // gives (1.8, 2.4), and (-1.8, 2.4) when firing left.
  if (m_fireLeft) velocity.x = -velocity.x;
  shot->Init(this, velocity);
}

}  // namespace game
