/*
 * Fires enemies made from a template and plays the shooter's art and sound with each shot.
 * Initialisation stores the placement's parameters and prepares the art before the base set-up,
 * which may already call Spawn. FireProjectile then takes an enemy from the pool or copies the
 * template, and initialises it with the stored parameters.
 */
#include "objects/spawners/npc_shooter.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/base/pool/template_pool.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "objects/logic/object_art.h"
#include "objects/spawners/npc_template.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void NpcShooter::Fields(engine::FieldSink& f) {
  f.Add("m_artTemplate", m_artTemplate);
  f.Add("m_artParent", m_artParent);
  f.Add("m_npcTemplate", m_npcTemplate);
  f.Add("m_projectileSpawnPoint", m_projectileSpawnPoint);
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("m_fireClipName", m_fireClipName);
  f.Add("m_fireSfx", m_fireSfx);
}

std::optional<DoodadParameterTypes> NpcShooter::doodadParameterTypes() {
  std::optional<DoodadParameterTypes> types = ShooterDoodad::doodadParameterTypes();
  Doodad* npc = NpcOfTemplate(m_npcTemplate.Get());
  // Without a valid enemy template the shooter asks only for its own types.
  return npc != nullptr ? DoodadParameters::CombineTypes(types, npc->doodadParameterTypes()) : types;
}

void NpcShooter::OnInit(const std::vector<DoodadParameters*>* parameters) {
  // Kept first: a shooter without a delay fires its first enemy inside its own initialisation.
  m_doodadParameters.Keep(parameters);
  InstantiateArtTemplate();
  // Idle starts before the base set-up; the other way round it would replace the fire clip of a
  // shot made there.
  PlayIdleAnimation();
  ShooterDoodad::OnInit(parameters);
}

void NpcShooter::InstantiateArtTemplate() {
  // The art is made once and survives a repeated OnInit.
  if (!m_art) m_art = MakeObjectArt(m_artTemplate.Get(), m_artParent.Get(), std::string(), Object());
}

void NpcShooter::PlayIdleAnimation() {
  OvAnim* a = m_art.Get();
  if (a != nullptr && !m_idleClipName.empty() && a->HasClip(m_idleClipName)) a->Play(m_idleClipName);
}

void NpcShooter::PlayFireAnimation() {
  OvAnim* a = m_art.Get();
  if (a == nullptr || !a->HasClip(m_fireClipName)) return;
  a->Play(m_fireClipName);
  // Idle is queued behind the fire clip, so the art does not stay on its last shot.
  a->Queue(m_idleClipName);
}

void NpcShooter::PlayFireSfx() {
  if (m_fireSfx) AudioManager::PlayOneShot(m_fireSfx);
}

void NpcShooter::Spawn() {
  PlayFireAnimation();
  PlayFireSfx();
  FireProjectile();
}

void NpcShooter::FireProjectile() {
  Doodad* templ = NpcOfTemplate(m_npcTemplate.Get());
  engine::SceneObject* spawnPoint = m_projectileSpawnPoint.Get();
  if (templ == nullptr || spawnPoint == nullptr) {
    engine::Log::Warning(RealTimeText() + " NpcShooter cannot fire an enemy because its enemy template or spawn "
                                          "point is not set up properly.",
                         &Object());
    return;
  }
  const engine::Transform& point = spawnPoint->GetTransform();
  Doodad* enemy = nullptr;
  // The template's enemy decides the route: pooled kinds come from the pool, others are copied and
  // put under the shooter's own parent.
  if (templ->supportsPooling()) {
    enemy = dynamic_cast<Doodad*>(TemplatePool::Get(templ, point.Position(), point.Rotation()));
  } else if (engine::SceneObject* copy = engine::Instantiate(m_npcTemplate.Get(), point.Position(), point.Rotation())) {
    copy->GetTransform().SetParent(GetTransform().Parent(), true);
    enemy = copy->GetComponent<Doodad>();
  }
  if (enemy == nullptr) return;
  // The list is a local one, valid only during the OnInit call; it may be empty but is not null.
  const std::vector<DoodadParameters*> parameters = m_doodadParameters.live();
  enemy->OnInit(&parameters);
}

}  // namespace game
