/*
 * Lists the enemy template, the spawn limit and the evolve flag for the field sink, under the
 * names of their members.
 */
#include "objects/spawners/npc_template_parameter.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void NpcTemplateParameter::Fields(engine::FieldSink& f) {
  f.Add("m_npcTemplate", m_npcTemplate);
  f.Add("m_infiniteSpawns", m_infiniteSpawns);
  f.Add("m_elseSpawnQuantity", m_elseSpawnQuantity);
}

void NpcEvolvesQuibParameter::Fields(engine::FieldSink& f) { f.Add("m_evolvesQuib", m_evolvesQuib); }

}  // namespace game
