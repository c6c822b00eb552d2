/*
 * Puts copies of templates into the scene when a state is entered. Each OnEnter calls Finish
 * before anything else, so an early return never leaves the action running. The template and the
 * point are resolved next, and SpawnCopy makes the object, except where NpcSpawnDoodadAction draws
 * it from TemplatePool. Level objects get OnInit last, once they are parented and placed.
 */
#include "enemies/actions/spawning/spawn_object_actions.h"

#include <string>

#include "core/base/pool/template_pool.h"
#include "core/doodads/doodad.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/actions/spawning/spawned_copy.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"

namespace game {
namespace {

engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) { return field.Get().object.Get(); }

/// The spawn point's transform, or the enemy root's parent when the field is unset (null: the scene's root).
engine::Transform* PointOrRootParent(const engine::fsm::FsmObject& field, Npc& npc) {
  if (engine::SceneObject* point = ObjectOf(field)) return &point->GetTransform();
  return npc.GetTransform().Parent();
}

// Without a transform this is the world origin: an enemy at the scene's root with no spawn point
// set gets its doodad at (0, 0, 0).
engine::Vec3 PositionOf(const engine::Transform* t) { return t != nullptr ? t->Position() : engine::Vec3{}; }

}  // namespace

// --- NpcSpawnDoodadAction ---

void NpcSpawnDoodadAction::Fields(engine::FieldSink& f) {
  f.Add("template", template_);
  f.Add("spawnPoint", spawnPoint);
  f.Add("m_useObjectPool", m_useObjectPool);
}

void NpcSpawnDoodadAction::OnEnter() {
  Finish();
  Npc* npc = parent();
  if (npc == nullptr) return;
  Doodad* templ = TemplateComponentOf<Doodad>(template_.Get());
  if (templ == nullptr) {
    engine::Log::Error(Where("template") + ": no level-object template (a template whose root has a Doodad)");
    return;
  }
  engine::Transform* point = PointOrRootParent(spawnPoint, *npc);
  const engine::Vec3 at = PositionOf(point);
  const engine::Quat turn = point != nullptr ? point->Rotation() : engine::Quat::Identity();
  Doodad* made = nullptr;
  if (m_useObjectPool.Get()) {
    // The cast gives null when the pool hands back nothing or something other than a Doodad; both
    // end in the error below.
    made = dynamic_cast<Doodad*>(TemplatePool::Get(templ, at, turn));
  } else if (engine::SceneObject* copy = SpawnCopy(templ->Object(), nullptr, at, false)) {
    // SpawnCopy leaves the rotation at identity, so the point's turn is applied afterwards. The
    // copy is made without a parent because the code below parents pooled and fresh objects alike.
    copy->GetTransform().SetRotation(turn);
    made = copy->GetComponent<Doodad>();
  }
  if (made == nullptr) {
    engine::Log::Error(std::to_string(engine::Time::frameCount()) + " Error spawning instance of doodad.");
    return;
  }
  engine::Transform& t = made->GetTransform();
  t.SetParent(point, true);
  // Set after parenting, so the scale is one relative to the spawn point, and a pooled object does
  // not keep an earlier scale.
  t.SetLocalScale(engine::Vec3::One());
  made->OnInit(nullptr);
}

// --- NpcSpawnSceneObjectAction ---

void NpcSpawnSceneObjectAction::Fields(engine::FieldSink& f) {
  f.Add("template", template_);
  f.Add("spawnPoint", spawnPoint);
}

void NpcSpawnSceneObjectAction::OnEnter() {
  Finish();
  Npc* npc = parent();
  if (npc == nullptr) return;
  engine::SceneObject* templ = TemplateRootOf(template_.Get());
  if (templ == nullptr) {
    engine::Log::Error(Where("template") + ": no template to spawn");
    return;
  }
  // The point only supplies the parent here; the position is the enemy's own.
  SpawnCopy(*templ, PointOrRootParent(spawnPoint, *npc), npc->GetTransform().Position(), true);
}

// --- SpawnDoodadAction ---

void SpawnDoodadAction::Fields(engine::FieldSink& f) {
  f.Add("template", template_);
  f.Add("spawnPoint", spawnPoint);
}

void SpawnDoodadAction::OnEnter() {
  Finish();
  Doodad* templ = TemplateComponentOf<Doodad>(template_.Get());
  engine::SceneObject* point = ObjectOf(spawnPoint);
  // Both fields are checked before returning, so one entry reports both mistakes.
  if (templ == nullptr) engine::Log::Error(Where("template") + ": no level-object template (a template whose root has a Doodad)");
  if (point == nullptr) engine::Log::Error(Where("spawnPoint") + ": no spawn point");
  if (templ == nullptr || point == nullptr) return;
  engine::SceneObject* copy = SpawnCopy(templ->Object(), &point->GetTransform(), point->GetTransform().Position(), true);
  if (Doodad* made = copy != nullptr ? copy->GetComponent<Doodad>() : nullptr) made->OnInit(nullptr);
}

// --- AttachTemplateAction ---

void AttachTemplateAction::Fields(engine::FieldSink& f) {
  f.Add("template", template_);
  f.Add("attachPoint", attachPoint);
}

void AttachTemplateAction::OnEnter() {
  Finish();
  engine::SceneObject* templ = TemplateRootOf(template_.Get());
  engine::SceneObject* point = ObjectOf(attachPoint);
  if (templ == nullptr) engine::Log::Error(Where("template") + ": no template to attach");
  if (point == nullptr) engine::Log::Error(Where("attachPoint") + ": no attach point");
  if (templ == nullptr || point == nullptr) return;
  const engine::Transform& t = point->GetTransform();
  // The children are not compared with the template: an active child of any origin blocks the
  // copy.
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    if (t.Child(i).Object().ActiveSelf()) return;
  }
  SpawnCopy(*templ, &point->GetTransform(), t.Position(), true);
}

}  // namespace game
