/*
 * Copies the template, places the copy under the given transform and launches it through
 * Projectile::Init, with no hit callback. The shot stays a child of that transform, so it is
 * carried along when the parent moves.
 */
#include "core/projectiles/projectile_generator.h"

#include "core/projectiles/projectile.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

void ProjectileGenerator::Fields(engine::FieldSink& f) { f.Add("projectileTemplate", projectileTemplate); }

Projectile* ProjectileGenerator::Throw(IDoodad* enemy, engine::Vec2 velocity, engine::Transform* parent) {
  Projectile* templ = projectileTemplate.Get();
  if (templ == nullptr || parent == nullptr) {
    engine::Log::Warning("ProjectileGenerator " + Name() + " has no projectile template or parent to throw from.",
                         &Object());
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(&templ->Object(), parent->Position(), parent->Rotation());
  Projectile* shot = copy != nullptr ? copy->GetComponent<Projectile>() : nullptr;
  if (shot == nullptr) return nullptr;
  engine::Transform& t = copy->GetTransform();
  t.SetParent(parent, true);
  t.SetLocalPosition({0, 0, 0});
  // The local scale has to be reset before Init, which mirrors x for a shot flying left; done
  // later, it would undo the mirroring.
  t.SetLocalScale({1, 1, 1});
  t.SetRotation(engine::Quat::Identity());
  // A copy of an inactive template starts inactive, and DoUpdate needs an active object.
  if (!copy->ActiveSelf()) copy->SetActive(true);
  shot->Init(enemy, velocity);
  return shot;
}

}  // namespace game
