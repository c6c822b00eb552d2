#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad_parameters.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Fsm;
class SceneObject;
}  // namespace engine

namespace game {

/// Hands a placed enemy objects of its room through its movement machine's object variables. A template
/// cannot point at the room it is placed in, and an object kept inside the template would move with the
/// enemy: a boss flying to the corners of its arena needs corners that stay where the room has them.
class FsmObjectVariablesParameter final : public DoodadParameters {
public:
  struct Entry {
    void Fields(engine::FieldSink& f) {
      f.Add("name", name);
      f.Add("target", target);
    }
    std::string name;
    engine::Ref<engine::SceneObject> target;
  };

  void Fields(engine::FieldSink& f) { f.Add("m_variables", m_variables); }

  /// Writes each entry into `machine`'s object variable of its name. A variable the graph lacks, or one
  /// of another type, is one error naming the placement, the graph and the name; the others are written.
  void Apply(engine::Fsm& machine) const;

  std::vector<Entry> m_variables;
};

}  // namespace game
