/*
 * Makes enemies from a template one at a time, with a timer that runs only while no enemy is
 * alive. OnInit finds the template and limits among the placement's parameters and keeps all of
 * those parameters. DoUpdate then counts game time and calls Spawn, which copies the template,
 * attaches the copy and initialises it with the kept parameters. The reference to the living enemy
 * links the two: once it no longer resolves, the countdown starts again.
 */
#include "objects/spawners/spawner_doodad.h"

#include <string>
#include <typeindex>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_npc.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/events/pause_event.h"
#include "objects/spawners/npc_template.h"
#include "objects/spawners/npc_template_parameter.h"

namespace game {
namespace {

constexpr std::string_view CLONE_SUFFIX = "(Clone)";

}  // namespace

void SpawnerDoodad::Fields(engine::FieldSink& f) { f.Add("m_respawnTime", m_respawnTime); }

std::optional<DoodadParameterTypes> SpawnerDoodad::doodadParameterTypes() {
  std::optional<DoodadParameterTypes> types = DoodadParameterTypes{std::type_index(typeid(NpcTemplateParameter))};
  // Reads the component from the parent object rather than from OnInit's list, so the types can be
  // listed before the spawner has been initialised.
  const engine::Transform* placement = GetTransform().Parent();
  const NpcTemplateParameter* p = placement != nullptr ? placement->Object().GetComponent<NpcTemplateParameter>() : nullptr;
  Doodad* npc = p != nullptr ? NpcOfTemplate(p->npcTemplate()) : nullptr;
  return npc != nullptr ? DoodadParameters::CombineTypes(types, npc->doodadParameterTypes()) : types;
}

void SpawnerDoodad::OnEnable() { m_firstSpawn = true; }

void SpawnerDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  m_rawDoodadParameters.Keep(parameters);
  // The enemy's own parameters may sit on the same placement, so the template is searched among all.
  const NpcTemplateParameter* found = nullptr;
  if (parameters != nullptr) {
    for (DoodadParameters* p : *parameters) {
      const auto* candidate = dynamic_cast<const NpcTemplateParameter*>(p);
      // A component with no template set is passed over, so a later one that names a template can
      // still be used.
      if (candidate != nullptr && candidate->npcTemplate() != nullptr) {
        found = candidate;
        break;
      }
    }
  }
  if (found == nullptr) {
    engine::Log::Warning(RealTimeText() + " Spawner doodad has no npc to spawn.", &Object());
    SetEnabled(false);
    engine::Destroy(&Object());
    return;
  }
  m_npcTemplate = found->m_npcTemplate;
  m_infiniteSpawns = found->infiniteSpawns();
  m_totalQuantityToSpawn = found->spawnQuantity();
  m_quantitySpawned = 0;
  // Starts with the wait already served: with 3 s the timer begins at 3, so the first unpaused
  // DoUpdate spawns at once.
  m_elapsedTime = m_respawnTime;
  m_init = true;
}

INpc* SpawnerDoodad::spawnedNpc() const {
  Doodad* npc = m_spawnedNpc.Get();
  return npc != nullptr ? dynamic_cast<INpc*>(npc) : nullptr;
}

void SpawnerDoodad::DoUpdate() {
  if (!m_init || m_spawnedNpc) return;
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  if (manager && manager->pauseData().paused()) return;
  m_elapsedTime += GameTime::deltaTime();
  if (m_respawnTime <= m_elapsedTime) {
    Spawn();
    // Reset even if Spawn made nothing, so a failed attempt is repeated after a full respawn time
    // and not every frame.
    m_elapsedTime = 0.0f;
  }
}

void SpawnerDoodad::Spawn() {
  if (m_spawnedNpc || !shouldSpawn()) return;
  Doodad* templ = NpcOfTemplate(m_npcTemplate.Get());
  if (templ == nullptr) return;
  const engine::Vec3 position = GetTransform().Position();
  engine::SceneObject* copy = engine::Instantiate(m_npcTemplate.Get(), position, GetTransform().Rotation());
  Doodad* enemy = copy != nullptr ? copy->GetComponent<Doodad>() : nullptr;
  if (enemy == nullptr) return;
  std::string name = copy->Name();
  // Takes the suffix off the end only, so "Bat(Clone)" becomes "Bat" and the enemy carries a plain
  // name.
  if (name.size() >= CLONE_SUFFIX.size() && name.compare(name.size() - CLONE_SUFFIX.size(), CLONE_SUFFIX.size(), CLONE_SUFFIX) == 0)
    name.erase(name.size() - CLONE_SUFFIX.size());
  copy->SetName(name);
  copy->GetTransform().SetParent(&GetTransform(), true);
  // Set after parenting, because local scale is relative to the parent: the enemy takes on the
  // spawner's own scale, including a mirrored one.
  copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  m_spawnedNpc = engine::Ref<Doodad>(enemy);
  // The enemy receives the components given to the spawner itself, which is how settings on the
  // placement reach it.
  const std::vector<DoodadParameters*> parameters = m_rawDoodadParameters.live();
  enemy->OnInit(&parameters);
  ++m_quantitySpawned;
  // The flag is cleared only after an enemy was really made, so a failed attempt does not use up
  // the loot. OnEnable sets it again.
  if (INpc* npc = dynamic_cast<INpc*>(enemy)) npc->SetDropsLoot(m_firstSpawn);
  m_firstSpawn = false;
}

}  // namespace game
