/*
 * Registers the fields of the two villager parameters under the names given here, for reflection.
 */
#include "objects/villagers/villager_parameters.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

void TextParameter::Fields(engine::FieldSink& f) { f.Add("m_text", m_text); }

void LostVillagerParameter::Fields(engine::FieldSink& f) {
  f.Add("isUnique", isUnique);
  f.Add("dialogue", dialogue);
}

}  // namespace game
