#pragma once

#include <string>

#include "core/doodads/doodad_parameters.h"

namespace game {

/// A string for a level object; the villagers read their id from it, tying a lost villager to its
/// town counterpart.
class TextParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  const std::string& text() const { return m_text; }
  std::string m_text;
};

/// A villager's uniqueness and thank-you line as level files carry them. Nothing reads it: both come
/// from the villager table.
class LostVillagerParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool isUnique = false;
  std::string dialogue = "Thanks for rescuing me! I'll see you back in town!";
};

}  // namespace game
